/*
 * Steps a value toward a target like a damped spring, keeping the velocity in the caller's
 * variable between calls; exp approximates e^-x with a polynomial.
 */
#include "engine/core/Math.h"

namespace tavlo::Mathf {

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  if (deltaTime <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Passing the target is cut off: going from 0 to 10, an output of 10.2 becomes 10 and the
  // velocity 0.
  if ((originalTo - current > 0.f) == (output > originalTo)) {
    output = originalTo;
    currentVelocity = (output - originalTo) / deltaTime;
  }
  return output;
}

}  // namespace tavlo::Mathf
