#pragma once
#include "LumoFramework/Scripts/Framework/DataRecordModule/IDataClass.h"

#include <memory>
#include <string>

namespace Lumo
{

class IDataClassHandler
{
public:
    virtual ~IDataClassHandler() = default;

    virtual void EnableAutoSave() = 0;
    virtual void SetFileName(const std::string& fileName) = 0;
    virtual bool Load() = 0;
    virtual void RefreshDataByDay() = 0;

    // The record as an H; nothing when it is not one.
    template <typename H>
    std::shared_ptr<H> GetData() const
    {
        return std::dynamic_pointer_cast<H>(GetRecord());
    }

protected:
    virtual std::shared_ptr<IDataClass> GetRecord() const = 0;
};

} // namespace Lumo
