// The answer engine's records as the page receives them: each a zod schema
// that every answer is checked against at the boundary (engine_io.ts), and
// the type inferred from it. The C++ side writes them in
// engine/answer_json.h; a key renamed on either side fails the check.

import { z } from 'zod';

const point = z.tuple([z.number(), z.number()]);
const faster = z.enum(['both', 'one', 'equal']);

export const figures = z
  .object({
    meetingsPerRun: z.number(),
    expectedTicksToMeet: z.number(),
    expectedStepsToMeet: z.number(),
    meetingsPer1000Steps: z.number(),
    // Seconds to the first meeting with no time limit; within one 180-second
    // run, the chance of none and the mean over the runs that meet.
    expectedSecondsToMeet: z.number(),
    chanceOfNoMeetingInRun: z.number(),
    meanSecondsToMeetInRun: z.number(),
  })
  .strict();
export type Figures = z.infer<typeof figures>;

// The conclusion as the engine's rule chose it: source texts of the lab's
// translation context; clock takes secondsBoth and secondsOne at %1 and %2,
// effort stepsBoth and stepsOne, and join the three translated sentences.
export const sentenceChoice = z
  .object({
    clockCase: z.enum([
      'almostNever',
      'even',
      'both',
      'one',
      'asOftenBothSooner',
      'asOftenOneSooner',
      'bothMoreOftenNotSooner',
      'oneMoreOftenNotSooner',
      'measuresPart',
    ]),
    side: z.enum(['date', 'professor', 'neither']),
    fewerSteps: faster,
    secondsBoth: z.string(),
    secondsOne: z.string(),
    stepsBoth: z.string(),
    stepsOne: z.string(),
    clock: z.string(),
    effort: z.string(),
    place: z.string(),
    join: z.string(),
    // The multiplication joining per step and per run: link takes, at %1 to
    // %6, rateBoth, stepsInRunBoth, perRunBoth, rateOne, stepsInRunOne, perRunOne.
    rateBoth: z.string(),
    stepsInRunBoth: z.string(),
    perRunBoth: z.string(),
    rateOne: z.string(),
    stepsInRunOne: z.string(),
    perRunOne: z.string(),
    link: z.string(),
  })
  .strict();
export type SentenceChoice = z.infer<typeof sentenceChoice>;

export const answerFigures = z
  .object({
    momo: point,
    dog: point,
    both: figures,
    one: figures,
    ratio: z.number().nullable(),
    sentence: sentenceChoice,
    // Why it comes out so: a title and [heading, explanation] pairs, source texts as the sentence's.
    whyTitle: z.string(),
    why: z.array(z.tuple([z.string(), z.string()])),
    // The rules of a run behind the figures, under their title.
    rulesTitle: z.string(),
    rules: z.array(z.string()),
  })
  .strict();
export type AnswerFigures = z.infer<typeof answerFigures>;

export const mapFigures = z
  .object({
    momo: point,
    // [y * 11 + x]: meetings per run both, one; steps both, one; their ratio; the faster per step
    cells: z.array(z.tuple([z.number(), z.number(), z.number(), z.number(), z.number().nullable(), faster])),
  })
  .strict();
export type MapFigures = z.infer<typeof mapFigures>;

const raceFields = {
  runs: z.number(),
  both: z.array(z.number()), // [c]: runs that met c times
  one: z.array(z.number()),
  bothMore: z.number(),
  bothFewer: z.number(),
};
export const raceSlice = z.object(raceFields).strict();
export type RaceSlice = z.infer<typeof raceSlice>;

// [momo x, momo y, dog x, dog y, seconds into the run, meetings so far]
const laneNow = z.tuple([z.number(), z.number(), z.number(), z.number(), z.number(), z.number()]);
export type LaneNow = z.infer<typeof laneNow>;

// A slice of the race watched at a pace: the runs it finished, where the
// walkers of both lanes stand ([0] both move, [1] only the dog), and the
// run under way.
export const watchedSlice = z.object({ ...raceFields, lanes: z.tuple([laneNow, laneNow]), run: z.number() }).strict();
export type WatchedSlice = z.infer<typeof watchedSlice>;

// Of the lab's number of simulated pairs of runs, the share in which waiting
// met as often or more often.
export const pairedShare = z
  .object({
    oneAsOftenOrMore: z.number(),
    pairs: z.number(),
    // The exact chances of 0, 1, 2, … meetings per run of both modes, and the
    // share of paired runs in which waiting meets as often or more, from them.
    exact: z.object({ both: z.array(z.number()), one: z.array(z.number()), oneAsOftenOrMore: z.number() }).strict(),
  })
  .strict();
export type PairedShare = z.infer<typeof pairedShare>;

export const ticks = z.object({ step: z.number(), decimals: z.number(), values: z.array(z.number()) }).strict();
export type Ticks = z.infer<typeof ticks>;

export const chartSources = z.array(z.string());
export const mapPoint = point.nullable();

// How far the mean of a class's runs may lie from the exact value by chance
// (engine/mean_spread.h): within exact ± halfWidth in about 95 classes of
// 100; or, for points off the board or no runs, the engine's refusal.
export const meanSpread = z
  .object({
    runs: z.number(),
    exact: z.number(),
    deviation: z.number(),
    halfWidth: z.number(),
    classMean: z.number().nullable(),
    within: z.boolean().nullable(),
  })
  .strict();
export type MeanSpread = z.infer<typeof meanSpread>;
export const meanSpreadAnswer = z.union([meanSpread, z.object({ error: z.literal('badArguments') }).strict()]);
