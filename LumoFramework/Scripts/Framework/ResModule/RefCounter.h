#pragma once
// The count may go below zero; OnZeroRef runs only on the step from 1 to 0.
#include "LumoFramework/Scripts/Framework/ResModule/IRefCounter.h"

namespace Lumo
{

class RefCounter : public virtual IRefCounter
{
public:
    int refCount() const override { return m_RefCount; }
    void AddRef() override { ++m_RefCount; }
    void SubRef() override
    {
        if (m_RefCount-- == 1)
            OnZeroRef();
    }

protected:
    virtual void OnZeroRef() {}

    int m_RefCount = 0;
};

} // namespace Lumo
