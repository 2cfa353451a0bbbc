#pragma once
// Turns an asynchronous result (IAsyncResult.hpp) into a Task.
// - A result that is already done gives a task already faulted with its error, or completed (with its value);
//   the token is not looked at then.
// - Otherwise the task completes or faults when the result finishes; and when the token can be cancelled, a
//   cancellation (at once if it already happened) cancels the task and then asks the result to cancel its
//   work. The token registration is kept (it also fires after the result finished: the task keeps its outcome
//   and the result's Cancel is still called once). Whichever of completion, fault or cancel comes first wins.
// Main thread only.
#include <memory>

#include "framework/utils/IAsyncResult.hpp"
#include "platform/core/Cancellation.hpp"
#include "platform/core/Task.hpp"
#include "platform/core/TaskCompletionSource.hpp"

namespace ore {

class IAsyncResultExtensions {
public:
    // Task<void> for an untyped result, Task<T> for an IAsyncResultOf<T>.
    template <typename R>
    static auto ToAwaitable(std::shared_ptr<R> result, plat::CancellationToken token = {}) {
        if constexpr (requires { typename R::ResultType; }) {
            return Typed<typename R::ResultType>(std::move(result), std::move(token));
        } else {
            return Untyped(std::move(result), std::move(token));
        }
    }
    // The same as the typed ToAwaitable.
    template <typename R>
    static auto ToAwaitablePooled(std::shared_ptr<R> result, plat::CancellationToken token = {}) {
        return Typed<typename R::ResultType>(std::move(result), std::move(token));
    }

private:
    template <typename T>
    static plat::Task<T> Typed(std::shared_ptr<IAsyncResultOf<T>> result, plat::CancellationToken token) {
        if (result->IsDone()) {
            if (auto e = result->Exception()) return plat::Task<T>::FromException(e);
            return plat::Task<T>::FromResult(result->Result());
        }
        plat::TaskCompletionSource<T> source;
        result->Callbackable([source](IAsyncResult& r) mutable {
            if (auto e = r.Exception()) {
                source.TrySetException(e);
            } else {
                source.TrySetResult(static_cast<IAsyncResultOf<T>&>(r).Result());
            }
        });
        RegisterCancel(source, result, token);
        return source.Task();
    }

    static plat::Task<void> Untyped(std::shared_ptr<IAsyncResult> result, plat::CancellationToken token) {
        if (result->IsDone()) {
            if (auto e = result->Exception()) return plat::Task<void>::FromException(e);
            return plat::Task<void>::CompletedTask();
        }
        plat::TaskCompletionSource<void> source;
        result->Callbackable([source](IAsyncResult& r) mutable {
            if (auto e = r.Exception()) {
                source.TrySetException(e);
            } else {
                source.TrySetResult();
            }
        });
        RegisterCancel(source, result, token);
        return source.Task();
    }

    template <typename Source, typename R>
    static void RegisterCancel(Source source, std::shared_ptr<R> result,
                               const plat::CancellationToken& token) {
        if (!token.CanBeCanceled()) return;
        token.Register([source, result]() mutable {
            source.TrySetCanceled();
            result->Cancel();
        });
    }
};

}  // namespace ore
