// The class table's records as the answer engine hands them out, each a zod
// schema checked at the boundary (engine_io.ts) and the type inferred from
// it; the C++ side writes them in class_data/class_json.h.

import { z } from 'zod';

const count = z.number().nullable();
// A group's pair of counts (both moving, only the dog); null for an empty cell.
const classRow = z.tuple([count, count]);
export type ClassRow = z.infer<typeof classRow>;
const rows = z.array(classRow);

// How the first row named the count columns, which the chooser says:
// one column for each mode, none, one mode only, several alike, or (a
// paste) more cells than the table has room for.
const columnNaming = z.enum(['named', 'unnamed', 'oneNamed', 'ambiguous', 'wide']);
export type ColumnNaming = z.infer<typeof columnNaming>;

const classTableError = z.enum([
  'none',
  'tooLarge',
  'empty',
  'oneColumn',
  'unclosedQuote',
  'needsColumns',
  'badColumn',
  'badCell',
  'tooManyRows',
  'notText',
]);
export type ClassTableError = z.infer<typeof classTableError>;

// The two count columns (0-based) and whether the first row names them.
const countColumns = z.object({ both: z.number(), one: z.number(), header: z.boolean() }).strict();
export type CountColumns = z.infer<typeof countColumns>;

// The class's table read from text: the rows, or why not (line and cell of a
// refused count or an unclosed quote); and, to choose the count columns from,
// the first rows as split, the widest row's width and the likely columns.
export const classTable = z
  .object({
    error: classTableError,
    rows,
    line: z.number(),
    cell: z.string(),
    shownCell: z.string(), // the refused cell as a message quotes it
    columnCount: z.number(),
    preview: z.array(z.array(z.string())),
    naming: columnNaming,
    likely: countColumns,
    repeatedHeaders: z.number(), // lines below the first that repeat its header: skipped
  })
  .strict();
export type ClassTable = z.infer<typeof classTable>;

export const countCell = z
  .object({
    kind: z.enum(['empty', 'count', 'refused']),
    count: z.number(),
    shown: z.string(), // a refused cell as a message quotes it
  })
  .strict();
export type CountCell = z.infer<typeof countCell>;

export const fileKind = z.object({ kind: z.enum(['text', 'workbook', 'binary']) }).strict();

// A taking of the experiment's record: the rows after it, where each run of
// the record is now (for the next taking) and how many runs it added.
export const takenRuns = z
  .object({
    outcome: z.enum(['taken', 'alreadyTaken', 'noRuns', 'badRecord', 'tooManyRows']),
    rows,
    placed: z.array(z.number()),
    added: z.number(),
  })
  .strict();
export type TakenRuns = z.infer<typeof takenRuns>;

// A paste's outcome: the rows after it, or why nothing was pasted.
export const pastedRows = z
  .object({
    outcome: z.enum(['pasted', 'badCell', 'tooManyRows', 'needsColumns', 'unclosedQuote']),
    rows,
    cell: z.string(), // the refused cell, for badCell
    shownCell: z.string(), // the same as a message quotes it
    line: z.number(), // the pasted text's line of a badCell or unclosedQuote
    table: classTable, // what the column chooser shows, for needsColumns
  })
  .strict();
export type PastedRows = z.infer<typeof pastedRows>;

// One array of the page's kept store as the engine read it: every row it
// could read, and what it left out or found in doubt.
const keptRows = z
  .object({
    rows,
    unreadable: z.number(), // entries that were not a pair of counts
    unreadableAt: z.array(z.number()), // the first few of them, from 1
    overLimit: z.number(), // rows past the table's limit
    entries: z.number(), // rows kept and left out
    statedCount: z.number().nullable(), // the number of rows the store said it held
    found: z.boolean(),
    cut: z.boolean(), // the array breaks off: rows after that point are lost
    broken: z.boolean(), // the text is not one whole JSON object
    blank: z.boolean(), // nothing kept yet
    damaged: z.boolean(),
  })
  .strict();
export type KeptRows = z.infer<typeof keptRows>;

export const keptClass = z.object({ rows: keptRows, saved: keptRows }).strict();
export type KeptClass = z.infer<typeof keptClass>;

export const classLimits = z
  .object({
    maxRows: z.number(),
    maxCount: z.number(),
    maxFileBytes: z.number(),
    maxColumns: z.number(), // the columns a chooser offers, from the left
    headers: z.tuple([z.string(), z.string()]), // the lab's file names its two columns so
  })
  .strict();
export type ClassLimits = z.infer<typeof classLimits>;

// One mode's runs of the class: n, the relative frequency of each count, the mean.
const classModeRuns = z
  .object({ runs: z.number(), relative: z.array(z.number()), mean: z.number().nullable() })
  .strict();
export type ClassModeRuns = z.infer<typeof classModeRuns>;

// The class's runs of both modes and its own pairs (the rows with both counts).
const classRuns = z
  .object({ both: classModeRuns, one: classModeRuns, pairs: z.number(), oneAsOftenOrMore: z.number().nullable() })
  .strict();
export type ClassRuns = z.infer<typeof classRuns>;

// The class's mean of each mode (null without counts) and its counts.
export const classMeans = z
  .object({
    both: z.number().nullable(),
    one: z.number().nullable(),
    bothCounts: z.array(z.number()),
    oneCounts: z.array(z.number()),
    runs: classRuns,
  })
  .strict();
export type ClassMeans = z.infer<typeof classMeans>;

// A run's flag: which, and why as an English source with its arguments.
const runFlag = z
  .object({
    flag: z.enum(['stopped', 'otherStart', 'missingTicks', 'implausible']),
    reason: z.string(),
    args: z.array(z.string()),
  })
  .strict();
export type RunFlag = z.infer<typeof runFlag>;

const point = z.tuple([z.number(), z.number()]);
const ticks = z.tuple([z.number(), z.number()]); // [dog, momo]
const modeFigures = z
  .object({
    counted: z.number(),
    leftOut: z.number(),
    mean: z.number().nullable(),
    counts: z.array(z.number()),
    // Of the runs counted, those whose record keeps their first meeting, and
    // the mean time to it over them.
    firstMeetings: z.number(),
    meanSecondsToFirstMeeting: z.number().nullable(),
  })
  .strict();

// The class's runs checked: the rules they were checked by, each run's flags
// and whether it counts, and the class's figures of the runs that count.
export const checkedRuns = z
  .object({
    rules: z
      .object({ momo: point, dog: point, bothTicks: ticks, oneTicks: ticks, maxBoth: z.number(), maxOne: z.number() })
      .strict(),
    checks: z.array(z.object({ flags: z.array(runFlag), counted: z.boolean() }).strict()),
    figures: z.object({ both: modeFigures, one: modeFigures, flagged: z.number(), included: z.number() }).strict(),
  })
  .strict();
export type CheckedRuns = z.infer<typeof checkedRuns>;

// The class as its title and its file's name say it, and whether its day is a date.
export const className = z
  .object({
    title: z.string(),
    fileName: z.string(),
    validDay: z.boolean(),
    // What heads the class's handout: its name, and its day or today's (month 0: no date).
    handout: z.object({ name: z.string(), month: z.number(), day: z.number() }).strict(),
  })
  .strict();
export type ClassName = z.infer<typeof className>;
