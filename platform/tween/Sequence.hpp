#pragma once
// Sequence: a tween that runs other tweens and callbacks on one timeline (see Tween.hpp for timing and ends).
// Append puts a tween after everything so far; Join runs it alongside the last appended one; Insert places it
// at a time. AppendInterval leaves a gap; AppendCallback and InsertCallback run a function at a time. A
// nested tween's delay counts inside its slot; its own loops repeat within the slot (it may not loop for
// ever). Everything is set up before the sequence starts; a tween can belong to one sequence only and must
// not have started. Items at the same time run in the order they were added; a frame that passes several
// items runs them all, in time order. Sequences ease linearly unless told otherwise, and loop by restarting:
// every loop rewinds the contents and runs the callbacks again.
#include "platform/tween/Tween.hpp"

#include <vector>

namespace plat {

class Sequence : public Tween {
public:
    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float atSeconds, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atSeconds, Callback callback);

    // Made by Tweens::NewSequence.
    Sequence();

protected:
    void Begin() override;
    void Apply(float eased) override;
    void Drain() override;
    void Rewind() override;
    void Ended() override;

private:
    struct Item {
        double at;
        TweenPtr tween;     // or
        Callback callback;  // (run once per loop)
        bool done = false;
    };
    void Add(double at, const TweenPtr& tween);
    void Editable() const;

    std::vector<Item> items_;
    double lastAppend_ = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace plat
