// The answer engine's class table: the class's rows read, pasted, taken,
// kept and counted by the same rules as the lab's
// (web/answer_module/class_table_wasm.cpp, class_wasm.cpp).

import {
  checkedRuns,
  classLimits,
  classMeans,
  className,
  classTable,
  countCell,
  fileKind,
  keptClass,
  pastedRows,
  takenRuns,
  type CheckedRuns,
  type ClassLimits,
  type ClassMeans,
  type ClassName,
  type ClassRow,
  type ClassTable,
  type CountCell,
  type CountColumns,
  type KeptClass,
  type PastedRows,
  type TakenRuns,
} from './engine_class_records';
import { ChartCalls } from './engine_charts';

// One run of the class as the engine's class data writes it; the fields
// not given are not known.
export interface ClassRun {
  mode: 'both' | 'one';
  meetings: number;
}

export class ClassCalls extends ChartCalls {
  classLimits(): ClassLimits {
    this.x.answer_class_limits();
    return this.json(classLimits);
  }

  // The class's rows read from text by the core's rules (the same as the
  // lab's); columns, when given, instead of finding them by their names.
  classTable(text: string, columns?: CountColumns): ClassTable {
    const size = this.inputText(text);
    this.x.answer_class_table(size, columns ? columns.both : -1, columns ? columns.one : -1, columns?.header ? 1 : 0);
    return this.json(classTable);
  }

  // What a file's bytes are before they are decoded: text, a spreadsheet's
  // own workbook (.xlsx, .ods, .xls) or something else that is no text.
  classFileKind(bytes: Uint8Array): 'text' | 'workbook' | 'binary' {
    this.x.answer_class_file_kind(this.input(bytes));
    return this.json(fileKind).kind;
  }

  // One typed cell: either width of digits, blanks at the ends dropped.
  countCell(text: string): CountCell {
    this.x.answer_count_cell(this.inputText(text));
    return this.json(countCell);
  }

  // The lab's own file of the rows: UTF-8 with a byte-order mark, the
  // Japanese headers, Windows line ends.
  classFile(rows: ClassRow[]): Uint8Array<ArrayBuffer> {
    this.x.answer_class_file(this.inputText(JSON.stringify({ rows })));
    return this.output().slice();
  }

  // Cells copied from a spreadsheet pasted into rows from row top, column
  // left (0 both moving, 1 only the dog), read as a file is by the lab's
  // rule: all or nothing; columns, when given, are those the chooser chose.
  paste(rows: ClassRow[], top: number, left: number, text: string, columns?: CountColumns): PastedRows {
    this.x.answer_class_paste(this.inputText(JSON.stringify({ rows, top, left, text, chosen: columns ?? null })));
    return this.json(pastedRows);
  }

  // The experiment's record of runs (its copy's text) taken into rows, each
  // run once: placed is what the last taking gave, the rows that hold its runs.
  takeRuns(rows: ClassRow[], placed: number[], text: string): TakenRuns {
    this.x.answer_class_take(this.inputText(JSON.stringify({ rows, placed, text })));
    return this.json(takenRuns);
  }

  // The page's kept store ({"rowCount", "rows", "savedCount", "saved"} as
  // JSON) read as far as it can be, however it was damaged.
  keptClass(text: string): KeptClass {
    this.x.answer_kept_class(this.inputText(text));
    return this.json(keptClass);
  }

  // The class's runs checked against the class's starting points: each
  // run's flags with their reasons (English sources and their arguments),
  // and the class's figures.
  checkRuns(runs: ClassRun[], momo: [number, number], dog: [number, number]): CheckedRuns {
    this.x.answer_class_runs_check(this.inputText(JSON.stringify({ runs, rules: { momo, dog } })));
    return this.json(checkedRuns);
  }

  // The class as its title and its file's name say it, whether day is a
  // date (YYYY-MM-DD), and what heads its handout: its name and its day, or
  // today (YYYY-MM-DD) where it has none (month 0: no date).
  className(name: string, day: string, today = ''): ClassName {
    this.x.answer_class_name(this.inputText(JSON.stringify({ name, day, today })));
    return this.json(className);
  }

  // The class's means and counts of each mode.
  classMeans(rows: ClassRow[]): ClassMeans {
    this.x.answer_class_means(this.inputText(JSON.stringify({ rows })));
    return this.json(classMeans);
  }
}
