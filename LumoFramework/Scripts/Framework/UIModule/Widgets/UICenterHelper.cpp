/*
 * Spreads an image and a text around local x 0 and keeps their y and z.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/UICenterHelper.h"

namespace Lumo
{

void UICenterHelper::CenterImageWithText(Engine::Image* image, Engine::Text* text, float offset)
{
    if (!image || !text)
        return;
    const float imageWidth = image->rectTransform()->rect().width;
    const float w = text->preferredWidth() + image->preferredWidth() + offset;
    Engine::Vector3 ip = image->transform()->localPosition();
    // An image 20 wide, text 60 and offset 10 make w 90: image x -35, text x -15.
    ip.x = -w / 2 + imageWidth / 2;
    image->transform()->SetLocalPosition(ip);
    Engine::Vector3 tp = text->transform()->localPosition();
    tp.x = -w / 2 + imageWidth + offset;
    text->transform()->SetLocalPosition(tp);
}

} // namespace Lumo
