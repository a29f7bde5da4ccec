/*
 * Forwards a component's transform, name and destruction to its owning GameObject; only the name
 * functions work without an owner, by falling back to the component's own Object name.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/GameObject.h"

namespace Engine
{

Transform* Component::transform() const
{
    return m_GameObject->transform();
}

const std::string& Component::name() const
{
    return m_GameObject ? m_GameObject->name() : Object::name();
}

void Component::SetName(std::string name)
{
    if (m_GameObject)
        m_GameObject->SetName(std::move(name));
    else
        Object::SetName(std::move(name));
}

void Component::DestroyNow()
{
    m_GameObject->DestroyComponentNow(this);
}

} // namespace Engine
