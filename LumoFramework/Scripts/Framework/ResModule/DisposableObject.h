#pragma once
// Explicit disposal in two hooks: DisposeGC (managed state, only when disposing explicitly) and DisposeNGC (the
// rest). Disposing twice does nothing. C++ has no finaliser that could call a derived hook, so destruction
// disposes nothing: owners call Dispose().
namespace Lumo
{

class DisposableObject
{
public:
    virtual ~DisposableObject() = default;

    virtual void Dispose() { Dispose(true); }
    virtual void Dispose(bool disposing)
    {
        if (m_Disposed)
            return;
        if (disposing)
            DisposeGC();
        DisposeNGC();
        m_Disposed = true;
    }

protected:
    virtual void DisposeGC() {}
    virtual void DisposeNGC() {}

    bool m_Disposed = false;
};

} // namespace Lumo
