/*
 * Gives each SDL pointer type its own overload, so the compiler picks the matching destroy call
 * and one stateless deleter type serves all the handles.
 */
#include "Engine/Render/SdlDeleter.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace Engine
{

void SdlDeleter::operator()(SDL_Window* window) const
{
    SDL_DestroyWindow(window);
}

void SdlDeleter::operator()(SDL_Renderer* renderer) const
{
    SDL_DestroyRenderer(renderer);
}

void SdlDeleter::operator()(SDL_Texture* texture) const
{
    SDL_DestroyTexture(texture);
}

void SdlDeleter::operator()(SDL_Surface* surface) const
{
    SDL_FreeSurface(surface);
}

void SdlDeleter::operator()(TTF_Font* font) const
{
    TTF_CloseFont(font);
}

} // namespace Engine
