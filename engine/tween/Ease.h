/*
 * Turns linear progress into eased progress with one switch over the curve. EaseValue settles both
 * ends first, so the formulas see only t strictly between 0 and 1. Power and bounce curves share
 * the ease_detail helpers; the rest are computed in place. The enum's numbers also index the name
 * table in Ease.cpp.
 */
#pragma once
// Penner easing curves. Every curve maps 0 to exactly 0 and 1 to exactly 1; in between, Back
// and Elastic overshoot. EaseValue is inline so the tween loop evaluates it without a call.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

// clang-format off
enum class Ease : uint8_t {
  // Values run from 0 without gaps, and kEaseCount is taken from the last one. A curve added after
  // InOutBounce needs kEaseCount changed too.
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on
inline constexpr int kEaseCount = int(Ease::InOutBounce) + 1;

// The name content files use ("OutBack"), and back.
const char* EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

namespace ease_detail {
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kBack = 1.70158f;  // overshoot of the Back curves
// About 2.595. InOutBack halves the height of each half, and the larger factor keeps its dip near
// 0.1, the same as InBack.
inline constexpr float kBackInOut = kBack * 1.525f;

inline float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
inline float Pow(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}
inline float InPow(float t, int n) {
  return Pow(t, n);
}
inline float OutPow(float t, int n) {
  return 1 - Pow(1 - t, n);
}
inline float InOutPow(float t, int n) {
  // The factor 2^(n-1) makes the halves meet at 0.5: for n = 3 and t = 0.5 the first gives 4 *
  // 0.125 and the second 1 - 1/2.
  return t < 0.5f ? float(1 << (n - 1)) * Pow(t, n) : 1 - Pow(2 - 2 * t, n) / 2;
}
}  // namespace ease_detail

#if defined(__GNUC__)
#define ENG_EASE_INLINE inline __attribute__((always_inline))
#else
#define ENG_EASE_INLINE inline
#endif

// The eased progress for a linear progress t in [0, 1] (clamped outside it). Always inlined:
// the tween loop runs it for every tween every frame.
ENG_EASE_INLINE float EaseValue(Ease ease, float t) {
  using namespace ease_detail;
  // A plain t <= 0 is false for NaN and would let it into the formulas.
  if (!(t > 0)) return 0;  // NaN reads as the start
  // Exact ends matter because some formulas miss them: OutExpo would give about 0.999 at t = 1.
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(kPi * t)) / 2;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      return std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      const float u = 2 * t;
      if (t < 0.5f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      const float v = u - 2;
      return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
    }
    case Ease::InElastic:
      // The phase puts the sine at -1 when t = 1, so the curve arrives at 1; it swings once per
      // 0.3 of t.
      return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      // Shared by both halves. At t = 0.5 the sine is -1, so both sides give 0.5 and the curve has
      // no jump.
      const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
      return t < 0.5f ? -(std::exp2(20 * t - 10) * s) / 2 : std::exp2(10 - 20 * t) * s / 2 + 1;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a number cast to Ease that names no curve; it eases linearly.
  return t;
}

}  // namespace eng
