#pragma once
// Any wait instruction as a Task<bool>: a routine owned by `owner` (a component's handle) awaits the
// instruction and then sets the task's result to true. When the owner stops its routines first (it is
// destroyed), the task stays unfinished. Main thread only.
#include "framework/utils/WaitForEndOfFrameAwaiter.hpp"
#include "framework/utils/WaitForSecondsAwaiterExtensions.hpp"
#include "framework/utils/WaitForSecondsRealtimeExtensions.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/TaskCompletionSource.hpp"

namespace ore {

class YieldInstructionExtensions {
public:
    template <typename Instruction>
    static plat::Task<bool> AsTask(Instruction instruction, plat::Handle owner) {
        plat::TaskCompletionSource<bool> source;
        {
            plat::ScopedRoutineOwner scope(owner);
            Run(instruction, source);
        }
        return source.Task();
    }

private:
    template <typename Instruction>
    static plat::Task<> Run(Instruction instruction, plat::TaskCompletionSource<bool> source) {
        co_await instruction;
        source.TrySetResult(true);
    }
};

}  // namespace ore
