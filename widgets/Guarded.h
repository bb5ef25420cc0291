// The boundary between Qt and the program's handlers. Qt does not let
// exceptions pass through its signal and event code, so every handler runs
// through RunGuarded: an exception ends the handler there, is shown in the
// crash reporter's box, and Qt sees a normal return. connectGuarded is QObject::connect
// with that boundary around the handler; every control is connected to its
// handler through it. TApplication::notify() stays as the last net for event
// handlers that do not guard themselves.
#pragma once

#include "widgets/Application.h"

#include <QObject>
#include <QWidget>

#include <concepts>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

// Runs pAction; an exception it raises is reported over pContext's window
// (or the active window when pContext is no widget) and goes no further.
// Returns false when pAction raised.
template <class Action> bool RunGuarded(const QObject* pContext, Action&& pAction) noexcept
{
    try {
        std::forward<Action>(pAction)();
        return true;
    } catch (...) {
        TApplication::reportCurrentException(qobject_cast<const QWidget*>(pContext));
    }
    return false;
}

// A slot that runs its handler through RunGuarded. Its call operator takes
// exactly the arguments the handler can take, so Qt drops the signal's
// trailing arguments as it does for any slot.
template <class Handler> class TGuardedSlot {
  public:
    TGuardedSlot(const QObject* pContext, Handler pHandler)
        : FContext(pContext), FHandler(std::move(pHandler))
    {
    }

    template <class... Args>
    requires std::invocable<const Handler&, Args&&...>
    void operator()(Args&&... pArgs) const
    {
        RunGuarded(FContext, [&] { std::invoke(FHandler, std::forward<Args>(pArgs)...); });
    }

  private:
    const QObject* FContext;
    Handler FHandler;
};

// Binds a member handler to its receiver, callable with the handler's own
// arguments only.
template <class Receiver, class Member> auto BindHandler(Receiver* pReceiver, Member pMember)
{
    return [pReceiver,
            pMember](auto&&... pArgs) -> decltype(std::invoke(pMember, pReceiver,
                                                              std::forward<decltype(pArgs)>(pArgs)...)) {
        return std::invoke(pMember, pReceiver, std::forward<decltype(pArgs)>(pArgs)...);
    };
}

// connect(pSender, pSignal, pReceiver, pHandler) with the handler behind the
// boundary. pHandler is a member function of pReceiver or any callable; the
// connection ends with pReceiver.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection connectGuarded(Sender* pSender, Signal pSignal, Receiver* pReceiver, Handler pHandler)
{
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        auto lBound = BindHandler(pReceiver, pHandler);
        return QObject::connect(pSender, pSignal, pReceiver,
                                TGuardedSlot<decltype(lBound)>(pReceiver, lBound));
    } else {
        return QObject::connect(pSender, pSignal, pReceiver,
                                TGuardedSlot<Handler>(pReceiver, std::move(pHandler)));
    }
}
