#pragma once

namespace engine {

class GameObject;

// Scenery that never moves, hides or changes its look is drawn as a few big
// meshes rather than one per part: every draw call is work for the driver, and
// a town has hundreds of parts. The opaque meshes drawn under `root` are merged
// into one mesh per square of the ground `cell` units wide, material list,
// layer and shadow casting, each part's placement baked into its corners (in
// `root`'s space, so the merged meshes still follow it). The merged meshes hang
// under `root`; the parts keep their objects (colliders, names) but lose their
// renderers. A part that would be merged with nothing else is left as it is.
// Returns how many renderers were merged.
int CombineStatic(GameObject& root, float cell);

}  // namespace engine
