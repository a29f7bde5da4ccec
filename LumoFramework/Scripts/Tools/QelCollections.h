#pragma once
// The interfaces shared by the framework's own collections (QelLinkedList, QelStack, QelBinarySearchTree).
#include <functional>
#include <memory>

namespace Lumo
{

template <typename T>
class Iterator
{
public:
    virtual ~Iterator() = default;
    virtual bool HasNext() const = 0;
    // The next element; the type's default value when there is none.
    virtual T Next() = 0;
};

template <typename T>
class Iteratable
{
public:
    virtual ~Iteratable() = default;
    virtual std::unique_ptr<::Lumo::Iterator<T>> Iterator() const = 0;
};

template <typename T>
class IListVisitor
{
public:
    virtual ~IListVisitor() = default;
    virtual void Visit(const T& data) = 0;
};

template <typename T>
using ListVisitorDelegate = std::function<void(const T&)>;

template <typename T>
class IQelList
{
public:
    virtual ~IQelList() = default;
    virtual void Accept(IListVisitor<T>& visitor) const = 0;
    virtual void Accept(const ListVisitorDelegate<T>& visitor) const = 0;
};

} // namespace Lumo
