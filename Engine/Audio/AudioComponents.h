// Start-up registration of the audio module: the asset loaders of ".wav" and ".ogg" clips (decoded by the audio
// backend current at load time). AudioSource is added from code, so templates need no entry for it. Idempotent.
#pragma once

namespace Engine
{

void RegisterAudioComponents();

} // namespace Engine
