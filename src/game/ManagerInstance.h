// The managers' static instances, through which the game's subsystems reach each
// other: a manager registers itself when it wakes, and on its way out clears the
// slot only if it still holds it (a newer manager may have taken it meanwhile).
#pragma once

namespace fl {

template <class T> void RegisterInstance(T*& slot, T* self) { slot = self; }

template <class T> void UnregisterInstance(T*& slot, T* self) {
  if (slot == self) slot = nullptr;
}

}  // namespace fl
