// Writes and reads one record as an MS-NRBF file. A save is atomic (a temporary
// file, flushed, renamed over the old one), so a crash during it leaves the old
// file whole. A load of a file that is not a record of the asked type, or is over
// 1 MiB, gives nothing, with a log line, and keeps that file aside under another
// name so the next save cannot destroy what may be the player's progress.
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
      Reject(path, why);
    return record;
  }

 private:
  static bool WriteMessage(const nrbf::ClassMessage& message, const std::filesystem::path& path);
  static std::optional<nrbf::ClassMessage> ReadMessage(const std::filesystem::path& path,
                                                       const nrbf::ClassShape& shape);
  static void Accept(const std::filesystem::path& path);
  // Logs why `path` is no record, moves it aside and traces the load.
  static void Reject(const std::filesystem::path& path, const std::string& why);
};

}  // namespace fl
