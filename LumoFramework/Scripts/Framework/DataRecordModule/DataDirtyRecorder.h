/*
 * Holds one unsynchronised changed flag, false until someone sets it.
 */
#pragma once

namespace Lumo
{

class DataDirtyRecorder
{
public:
    void SetIsDirty(bool dirty) { m_IsDirty = dirty; }
    bool GetIsDirty() const { return m_IsDirty; }

private:
    bool m_IsDirty = false;
};

} // namespace Lumo
