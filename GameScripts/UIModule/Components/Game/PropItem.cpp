/*
 * A count of 0 or less shows the plus sign and hides the number; from 1 up it is the reverse.
 */
#include "GameScripts/UIModule/Components/Game/PropItem.h"

#include <string>

namespace MainGame
{

void PropItem::UpdateCount(int cnt)
{
    if (add)
        add->SetActive(cnt < 1);
    if (count)
    {
        count->gameObject()->SetActive(cnt > 0);
        count->SetText(std::to_string(cnt));
    }
}

} // namespace MainGame
