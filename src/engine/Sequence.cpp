#include "engine/Sequence.h"

namespace engine {
SequencePtr Sequence::Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
SequencePtr Sequence::Append(TweenPtr) { return Self(); }
SequencePtr Sequence::Join(TweenPtr) { return Self(); }
SequencePtr Sequence::Insert(float, TweenPtr) { return Self(); }
SequencePtr Sequence::Prepend(TweenPtr) { return Self(); }
SequencePtr Sequence::AppendInterval(float) { return Self(); }
SequencePtr Sequence::PrependInterval(float) { return Self(); }
SequencePtr Sequence::AppendCallback(std::function<void()>) { return Self(); }
SequencePtr Sequence::InsertCallback(float, std::function<void()>) { return Self(); }
float Sequence::Startup() { return 0.0f; }
void Sequence::Apply(float, int) {}
void Sequence::OnKilled() {}
}  // namespace engine
