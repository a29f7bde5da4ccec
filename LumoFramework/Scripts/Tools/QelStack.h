#pragma once
// A stack on QelLinkedList: the top is the list's head, so every operation is constant time.
#include "LumoFramework/Scripts/Tools/QelLinkedList.h"

#include <memory>
#include <utility>

namespace Lumo
{

template <typename T>
class QelStack
{
public:
    void Push(T data)
    {
        if (!m_List)
            m_List = std::make_unique<QelLinkedList<T>>();
        m_List->InsertHead(std::move(data));
    }

    // The default value when the stack is empty.
    T Pop()
    {
        if (IsEmpty())
            return T{};
        T top = m_List->HeadData();
        m_List->RemoveHead();
        return top;
    }

    T Top() const { return IsEmpty() ? T{} : m_List->HeadData(); }
    bool IsEmpty() const { return !m_List || m_List->IsEmpty(); }

private:
    std::unique_ptr<QelLinkedList<T>> m_List;
};

} // namespace Lumo
