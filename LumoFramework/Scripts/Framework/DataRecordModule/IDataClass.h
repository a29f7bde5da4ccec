#pragma once
// The base of the framework's data records: a dirty flag and the hooks DataClassHandler calls. A record derives
// from TDataClass<Record> (below), lists its saved fields with LUMO_JSON_FIELDS and names itself with
// `static constexpr const char* kFullName`, since C++ has no run-time type names to derive the file name from.
#include "LumoFramework/Scripts/Framework/DataRecordModule/DataDirtyRecorder.h"
#include "LumoFramework/Scripts/Framework/DebugModule/LogText.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <fmt/format.h>
#include <string>

namespace Lumo
{

class IDataClass
{
public:
    virtual ~IDataClass() = default;

    bool isDirty() const { return m_DirtyRecorder.GetIsDirty(); }
    void SetDataDirty() { m_DirtyRecorder.SetIsDirty(true); }
    void ResetDataDirty() { m_DirtyRecorder.SetIsDirty(false); }

    // "[name=...,value=...]" for every listed field, in order, without separators.
    virtual std::string ToString() const = 0;
    virtual void InitWithDefaultData() {}
    virtual void RefreshDataByDay() {}
    virtual void OnDataLoadFinish() {}

private:
    DataDirtyRecorder m_DirtyRecorder;
};

template <typename Self>
class TDataClass : public IDataClass
{
public:
    std::string ToString() const override
    {
        std::string text;
        auto visitor = [&text](const char* name, const auto& value)
        { text += fmt::format("[name={},value={}]", name, ValueText(value)); };
        Self::EngineVisitFields(visitor, static_cast<const Self&>(*this));
        return text;
    }

private:
    template <typename V>
    static std::string ValueText(const V& value)
    {
        if constexpr (fmt::is_formattable<V>::value || std::is_enum_v<V>)
            return ToLogText(value);
        else
            return JsonHelper::ToJson(value);
    }
};

} // namespace Lumo
