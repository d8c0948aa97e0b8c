// Static batching: merges every mesh renderer below an object that shares one
// material into a single renderer on the object, so a building of many parts is
// one draw. Merged parts stop drawing; a second call finds nothing left to merge.
#pragma once

namespace fl {

class GameObject;

// Returns how many renderers were folded into merged ones.
int CombineStaticMeshes(GameObject& root);

}  // namespace fl
