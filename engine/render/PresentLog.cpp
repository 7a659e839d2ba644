/*
 * Hands messages to SDL's log through "%s", so percent signs in them print literally.
 */
#include "engine/render/PresentLog.h"

#include <SDL.h>

namespace PresentLog {
void Info(const std::string& message) { SDL_Log("%s", message.c_str()); }
void Error(const std::string& message) { SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", message.c_str()); }
}  // namespace PresentLog
