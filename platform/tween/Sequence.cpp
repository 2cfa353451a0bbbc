/*
 * Plays tweens, gaps and callbacks on one timeline, being itself a tween whose progress is turned
 * into a time for its items. The building calls place items at start times and stretch the
 * duration, and they throw once the sequence has begun. Begin sorts the items, then Apply seeks
 * the tweens that are due and fires each callback once per run.
 */
#include "platform/tween/Sequence.hpp"

#include <algorithm>
#include <stdexcept>

namespace plat {
namespace {

constexpr double kEps = 1e-6;

}  // namespace

Sequence::Sequence() : Tween(0) {
    SetEase(Ease::Linear);
}

void Sequence::Editable() const {
    if (begun()) throw std::logic_error("a sequence cannot change once it has started");
}

void Sequence::Add(double at, const TweenPtr& tween) {
    Editable();
    if (!tween) throw std::invalid_argument("Sequence: no tween");
    if (tween.get() == this) throw std::logic_error("a sequence cannot contain itself");
    if (tween->nested_ || tween->begun_ || tween->ended_) {
        throw std::logic_error("Sequence: the tween is already in a sequence, has started or has ended");
    }
    if (tween->loops_ < 0) throw std::logic_error("Sequence: a nested tween cannot loop for ever");
    tween->nested_ = true;
    items_.push_back({at, tween, nullptr});
    // The sequence grows only if needed: a tween placed at 2 with delay 0.5 and total 3 needs at
    // least 5.5 seconds.
    SetDuration(std::max(duration_, at + tween->delay_ + tween->Total()));
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    // Read before Add, which moves the end. After appending 1 s and then 2 s, lastAppend_ is 1, so
    // a Join starts beside the second tween.
    double at = duration_;
    Add(at, tween);
    lastAppend_ = at;
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    Add(lastAppend_, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenPtr& tween) {
    Add(std::max(0.0f, atSeconds), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Editable();
    // A Join after an interval starts with the gap, not after it.
    lastAppend_ = duration_;
    SetDuration(duration_ + std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    Editable();
    items_.push_back({duration_, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
    Editable();
    double at = std::max(0.0f, atSeconds);
    items_.push_back({at, nullptr, std::move(callback)});
    SetDuration(std::max(duration_, at));
    return *this;
}

void Sequence::Begin() {
    // Stable, so items with equal times keep the order in which they were added.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

void Sequence::Apply(float eased) {
    double now = double(eased) * duration_;
    // Items are visited by index: a callback may kill the sequence (then the rest is skipped).
    for (size_t i = 0; i < items_.size() && IsActive(); ++i) {
        Item& item = items_[i];
        if (now < item.at - kEps) break;  // sorted by time
        if (item.callback) {
            if (!item.done) {
                item.done = true;
                item.callback();
            }
            continue;
        }
        Tween& t = *item.tween;
        double since = now - item.at;
        // The tolerance keeps rounding from delaying an item by a step; the clamp removes the tiny
        // negative time it may let through.
        if (since >= t.delay_ - kEps) t.Seek(std::max(0.0, since - t.delay_), false);
    }
}

void Sequence::Drain() {
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (item.callback) {
            if (!item.done) {
                item.done = true;
                item.callback();
            }
        } else {
            item.tween->Lose();
        }
    }
}

void Sequence::Rewind() {
    // Backwards, so where several tweens drive one value, the earliest one's start is applied last
    // and remains.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        item.done = false;
        if (!item.tween) continue;
        Tween& t = *item.tween;
        t.completed_ = false;
        t.loop_ = 0;
        t.Rewind();
        if (t.begun_ && !t.TargetLost()) t.Apply(t.Eased(0));
    }
}

void Sequence::Ended() {
    for (Item& item : items_) {
        if (item.tween) item.tween->End();
    }
}

}  // namespace plat
