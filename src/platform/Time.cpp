/*
 * Forwards to the time state held by the engine instance and stores nothing itself.
 */
#include "platform/Time.h"

#include "platform/Engine.h"

namespace Vexo {

float Time::deltaTime() { return Engine::Instance().time().deltaTime; }
// From 131072 s on, a float steps by 1/64 s or more; timeAsDouble() avoids that loss.
float Time::time() { return static_cast<float>(Engine::Instance().time().time); }
double Time::timeAsDouble() { return Engine::Instance().time().time; }
long Time::frameCount() { return Engine::Instance().time().frameCount; }
int Time::targetFrameRate() { return Engine::Instance().time().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) {
    // Zero or a negative rate falls back to 60.
    Engine::Instance().time().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 60;
}

} // namespace Vexo
