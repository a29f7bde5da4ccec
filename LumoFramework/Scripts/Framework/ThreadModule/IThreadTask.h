#pragma once

namespace Lumo
{

// A unit of work run by a task loop: Execute returns true when the task is finished and leaves the loop, false to
// run again at the next pass; ProcessResult hands a finished result over on the thread that wants it.
class IThreadTask
{
public:
    virtual ~IThreadTask() = default;
    virtual bool Execute() = 0;
    virtual void ProcessResult() = 0;
};

} // namespace Lumo
