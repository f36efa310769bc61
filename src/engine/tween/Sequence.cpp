/*
 * Forwards the building calls of a sequence handle to its SequenceCore. Create registers an empty
 * core with the TweenManager and keeps only its index and generation. Each building call then
 * looks the core up again, so it does nothing but log an error once the sequence is dead, and
 * returns the handle for chaining.
 */
#include "engine/tween/Sequence.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Create() {
    Tween t = TweenManager::Instance().Add(std::make_unique<SequenceCore>());
    return Sequence(t._index, t._generation);
}

SequenceCore* Sequence::SequenceCoreOf() const {
    auto* core = dynamic_cast<SequenceCore*>(Core());
    if (!core) Log::Error("Sequence: the sequence is dead");
    return core;
}

Sequence& Sequence::Append(Tween tween) {
    // Duration is the current end of the timeline. A dead tween gives a null core, which
    // SequenceCore::Insert refuses with a logged reason.
    if (SequenceCore* s = SequenceCoreOf()) s->Insert(s->Duration, tween.Core());
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (SequenceCore* s = SequenceCoreOf()) s->Insert(s->LastStart(), tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    if (SequenceCore* s = SequenceCoreOf()) s->Insert(time, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* s = SequenceCoreOf()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (SequenceCore* s = SequenceCoreOf()) s->InsertCallback(s->Duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
    if (SequenceCore* s = SequenceCoreOf()) s->InsertCallback(time, std::move(callback));
    return *this;
}

}  // namespace engine
