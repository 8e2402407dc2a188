// How the two modes compare, one rule for every text and picture: the ratio
// of meetings per run, and which mode meets sooner per walker step. Plain
// C++, for the web page as well as the Qt programs.
#pragma once

#include <optional>

namespace numora::engine {

// Expected meetings per run, both moving ÷ only the dog moving. 1 when
// neither ever meets (they are equal); none when only searching together
// meets, since no finite ratio says that. Negative figures count as 0.
std::optional<double> meetingRatio(double bothPerRun, double onePerRun);

enum class FasterPerStep { Both, One, Equal };

// Which mode needs fewer walker steps to the first meeting. Steps are solved
// to within 1e-9, so figures closer than kEqualSteps are equal: otherwise the
// last digits of the solver would pick a winner.
inline constexpr double kEqualSteps = 1e-6;
FasterPerStep fasterPerStep(double stepsBoth, double stepsOne);

}  // namespace numora::engine
