// The answer engine's C interface (web/answer_module/answer_module.h) as the
// page calls it: the module's exports, checked against this list when it
// starts, and its input and output buffers, every JSON answer checked
// against its record's schema (engine_records.ts, engine_class_records.ts)
// before the page sees it.

import type { z } from 'zod';
import { startReactor } from '../shared/wasm';

export interface Exports {
  memory: WebAssembly.Memory;
  _initialize(): void;
  answer_out(): number;
  answer_out_size(): number;
  answer_input(size: number): number;
  answer_figures(mx: number, my: number, dx: number, dy: number): void;
  answer_map(mx: number, my: number): void;
  answer_race(
    seedHigh: number,
    seedLow: number,
    first: number,
    count: number,
    mx: number,
    my: number,
    dx: number,
    dy: number,
  ): void;
  answer_race_watch(
    seedHigh: number,
    seedLow: number,
    run: number,
    speed: number,
    now: number,
    resumed: number,
    mx: number,
    my: number,
    dx: number,
    dy: number,
  ): void;
  answer_race_tally(): void;
  answer_paired_share(mx: number, my: number, dx: number, dy: number): void;
  answer_ticks(low: number, high: number, maxIntervals: number, whole: number): void;
  answer_map_keep(mx: number, my: number): void;
  answer_class_means(size: number): void;
  answer_class_limits(): void;
  answer_chart_sources(): void;
  answer_chart_words(size: number): void;
  answer_chart_bars(both: number, one: number, width: number, height: number, fontSize: number): void;
  answer_chart_map(
    mx: number,
    my: number,
    dx: number,
    dy: number,
    width: number,
    height: number,
    fontSize: number,
  ): void;
  answer_chart_map_point(x: number, y: number): void;
  answer_chart_histogram(size: number, width: number, height: number, fontSize: number): void;
  answer_chart_class(size: number, width: number, height: number, fontSize: number): void;
  answer_chart_handout(size: number, width: number, height: number, fontSize: number): void;
  answer_class_table(size: number, both: number, one: number, header: number): void;
  answer_count_cell(size: number): void;
  answer_class_file_kind(size: number): void;
  answer_class_file(size: number): void;
  answer_kept_class(size: number): void;
  answer_class_take(size: number): void;
  answer_class_runs_check(size: number): void;
  answer_class_name(size: number): void;
  answer_class_paste(size: number): void;
  answer_mean_spread(
    mode: number,
    mx: number,
    my: number,
    dx: number,
    dy: number,
    runs: number,
    classMean: number,
  ): void;
}

// The number of arguments of every function the page calls: a module whose
// C interface names or takes them otherwise is refused when it starts.
const arity: Record<Exclude<keyof Exports, 'memory'>, number> = {
  _initialize: 0,
  answer_out: 0,
  answer_out_size: 0,
  answer_input: 1,
  answer_figures: 4,
  answer_map: 2,
  answer_race: 8,
  answer_race_watch: 10,
  answer_race_tally: 0,
  answer_paired_share: 4,
  answer_ticks: 4,
  answer_map_keep: 2,
  answer_class_means: 1,
  answer_class_limits: 0,
  answer_chart_sources: 0,
  answer_chart_words: 1,
  answer_chart_bars: 5,
  answer_chart_map: 7,
  answer_chart_map_point: 2,
  answer_chart_histogram: 4,
  answer_chart_class: 4,
  answer_chart_handout: 4,
  answer_class_table: 4,
  answer_count_cell: 1,
  answer_class_file_kind: 1,
  answer_class_file: 1,
  answer_kept_class: 1,
  answer_class_take: 1,
  answer_class_runs_check: 1,
  answer_class_name: 1,
  answer_class_paste: 1,
  answer_mean_spread: 7,
};

// The module's exports the page calls that are missing or take another
// number of arguments, as "name/arity" (none: it fits).
export function mismatchedExports(exports: Record<string, unknown>): string[] {
  return Object.entries(arity)
    .filter(([name, n]) => typeof exports[name] !== 'function' || (exports[name] as () => void).length !== n)
    .map(([name, n]) => `${name}/${n}`);
}

// Thrown for an answer that is not the record it should be: the module and
// the page disagree on their contract.
export class ContractError extends Error {}

// The engine's buffers, and its answers read as text, bytes or checked JSON.
export class EngineIo {
  protected constructor(protected readonly x: Exports) {}

  protected static async start(module: BufferSource | WebAssembly.Module): Promise<Exports> {
    const x = await startReactor<Exports>(module);
    const wrong = mismatchedExports(x as unknown as Record<string, unknown>);
    if (wrong.length) throw new ContractError(`the answer module does not export ${wrong.join(', ')}`);
    return x;
  }

  protected output(): Uint8Array {
    return new Uint8Array(this.x.memory.buffer, this.x.answer_out(), this.x.answer_out_size());
  }

  protected text(): string {
    return new TextDecoder().decode(this.output());
  }

  // The output as the record schema describes, or a ContractError that says where it differs.
  protected json<S extends z.ZodTypeAny>(schema: S): z.infer<S> {
    const got = schema.safeParse(JSON.parse(this.text()));
    if (got.success) return got.data as z.infer<S>;
    const where = got.error.issues.map((i) => `${i.path.join('.') || '(the answer)'}: ${i.message}`);
    throw new ContractError(`the answer module's answer is not its record: ${where.slice(0, 5).join('; ')}`);
  }

  // Copies bytes into the engine's input; returns their size.
  protected input(bytes: Uint8Array): number {
    const at = this.x.answer_input(bytes.length);
    new Uint8Array(this.x.memory.buffer, at, bytes.length).set(bytes);
    return bytes.length;
  }

  protected inputText(text: string): number {
    return this.input(new TextEncoder().encode(text));
  }
}
