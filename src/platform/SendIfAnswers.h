#pragma once
// Callbacks "sent only when the receiver answers them": each group of callbacks is a small
// abstract class; a sender keeps its delegate as a QPointer<QObject> and sends through
// sendIfAnswers, which sends nothing when the delegate is gone or does not implement the group.

#include <QObject>
#include <QPointer>
#include <utility>

template <typename Group, typename Ret, typename... Params, typename... Args>
bool sendIfAnswers(QObject* delegate, Ret (Group::*method)(Params...), Args&&... args)
{
    if (!delegate)
        return false;
    auto* receiver = dynamic_cast<Group*>(delegate);
    if (!receiver)
        return false;
    (receiver->*method)(std::forward<Args>(args)...);
    return true;
}

template <typename Group, typename Ret, typename... Params, typename... Args>
bool sendIfAnswers(const QPointer<QObject>& delegate, Ret (Group::*method)(Params...), Args&&... args)
{
    return sendIfAnswers(delegate.data(), method, std::forward<Args>(args)...);
}

// Whether the delegate answers a group at all.
template <typename Group>
bool answers(QObject* delegate)
{
    return delegate && dynamic_cast<Group*>(delegate) != nullptr;
}
