// Writes and reads one record as an MS-NRBF file. A save is atomic (a temporary
// file, flushed, renamed over the old one), so a crash during it leaves the old
// file whole. A load of a file that is there but gives no record of the asked type
// (damaged, over 1 MiB, unreadable, a folder) gives nothing, with a log line, and
// keeps that file aside under another name so the next save cannot destroy what
// may be the player's progress; when it cannot be kept aside, saving over it is
// refused until a later load finds it readable or gone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/nrbf/Nrbf.h"

namespace fl {

class SaveSystem {
 public:
  // A record type T has ToMessage(), static Shape() and static FromMessage(message, why).
  template <class T>
  static bool SaveData(const T& data, const std::filesystem::path& path) {
    return WriteMessage(data.ToMessage(), path);
  }
  template <class T>
  static std::optional<T> LoadData(const std::filesystem::path& path) {
    std::optional<nrbf::ClassMessage> message = ReadMessage(path, T::Shape());
    if (!message) return std::nullopt;
    std::string why;
    std::optional<T> record = T::FromMessage(*message, &why);
    if (record)
      Accept(path);
    else
      Reject(path, "is not a save record (" + why + ")", "damaged");
    return record;
  }

 private:
  static bool WriteMessage(const nrbf::ClassMessage& message, const std::filesystem::path& path);
  static std::optional<nrbf::ClassMessage> ReadMessage(const std::filesystem::path& path,
                                                       const nrbf::ClassShape& shape);
  static void Accept(const std::filesystem::path& path);
  // Logs what is wrong with `path`, moves it aside (or, failing that, refuses to
  // save over it) and traces the load with `outcome` ("damaged", "unreadable").
  static void Reject(const std::filesystem::path& path, const std::string& what, const char* outcome);
};

}  // namespace fl
