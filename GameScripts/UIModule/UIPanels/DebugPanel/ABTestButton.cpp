/*
 * Keeps a group number, shows it as a letter and passes it to `OnItemClick` on a tap.
 */
#include "GameScripts/UIModule/UIPanels/DebugPanel/ABTestButton.h"

namespace MainGame
{

std::string ABTestButton::GroupLetter(int gr)
{
    return gr >= 1 && gr <= 8 ? std::string(1, static_cast<char>('A' + gr - 1)) : std::string();
}

void ABTestButton::InitGroup(int gr)
{
    _index = gr;
    if (group)
        group->SetText(GroupLetter(gr));
}

void ABTestButton::Awake()
{
    if (button)
        button->AddListener(
            [this]
            {
                // The handler is looked up at tap time, so it may be assigned after Awake.
                if (OnItemClick)
                    OnItemClick(_index);
            });
}

} // namespace MainGame
