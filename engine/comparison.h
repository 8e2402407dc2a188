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

// Which mode needs fewer walker steps to the first meeting; about as many
// (Equal) when the two differ by less than kNearTie of the smaller. The
// steps to a first meeting spread about as widely as their mean (the wait is
// close to geometric), so n first meetings of a mode give its mean to about
// ±mean / √n; two means 1 % apart stand out, by two standard errors of their
// difference, only after some 80,000 first meetings of each mode, and a class
// sees one a run. A smaller difference (280.6 against 281.3 steps at
// Momotaro (2, 2), the dog (8, 8)) is one no class could ever see, so no
// sentence, letter or table picks a winner by it. A 1 % difference still
// shows in the sentences' one decimal at any steps this board has (123 at
// the fewest).
inline constexpr double kNearTie = 0.01;
FasterPerStep fasterPerStep(double stepsBoth, double stepsOne);
// The name every machine output spells it by: "both", "one", "equal".
const char* fasterName(FasterPerStep f);

}  // namespace numora::engine
