#pragma once
// Exceptions the engine throws into game code. Both derive from std::runtime_error so the frame guard logs them.
#include <stdexcept>
#include <string>

namespace Engine
{

// Thrown when a Ref to a destroyed (or never set) engine object is dereferenced.
class MissingReferenceException : public std::runtime_error
{
public:
    explicit MissingReferenceException(const std::string& what) : std::runtime_error(what) {}
};

// Thrown by a cancelled await; fire-and-forget tasks swallow it silently.
class OperationCanceledException : public std::runtime_error
{
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& what) : std::runtime_error(what) {}
};

} // namespace Engine
