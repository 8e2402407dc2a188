// The engine's thread: one Web Worker runs one request at a time, in order,
// and answers each with its id so the page can drop answers it no longer
// wants. The module's URL comes with the first message.
import { moduleBytes } from '../wasm';
import { AnswerEngine, type WatchedSpeed } from './engine';

export type Request =
  | { id: number; kind: 'figures'; momo: [number, number]; dog: [number, number] }
  | { id: number; kind: 'map'; momo: [number, number] }
  | {
      id: number;
      kind: 'race';
      seed: [number, number];
      first: number;
      count: number;
      momo: [number, number];
      dog: [number, number];
      highest: number;
    }
  | {
      id: number;
      kind: 'watch';
      seed: [number, number];
      run: number;
      speed: WatchedSpeed;
      now: number;
      resumed: boolean;
      momo: [number, number];
      dog: [number, number];
      highest: number;
    };

let engine: Promise<AnswerEngine> | undefined;

self.onmessage = async (event: MessageEvent<{ wasmUrl?: string; request: Request }>) => {
  const { wasmUrl, request } = event.data;
  engine ??= moduleBytes(wasmUrl!).then((b) => AnswerEngine.instantiate(b));
  try {
    const e = await engine;
    if (request.kind === 'figures') {
      const figures = e.figures(request.momo, request.dog);
      const larger = Math.max(figures.both.meetingsPerRun, figures.one.meetingsPerRun);
      const ticks = e.ticks(0, larger, 5, false);
      // The race's empty histogram, before its first run: counts to twice the
      // larger expected value, and a count of runs to 1.
      const raceTicks = e.ticks(0, Math.max(1, Math.ceil(2 * larger)), 8, true);
      postMessage({
        id: request.id,
        kind: request.kind,
        result: { figures, ticks, raceTicks, countTicks: e.ticks(0, 1, 4, true) },
      });
    } else if (request.kind === 'map') {
      postMessage({ id: request.id, kind: request.kind, result: e.map(request.momo) });
    } else {
      const slice =
        request.kind === 'race'
          ? e.race(request.seed, request.first, request.count, request.momo, request.dog)
          : e.watchRace(
              request.seed,
              request.run,
              request.speed,
              request.now,
              request.resumed,
              request.momo,
              request.dog,
            );
      const most = Math.max(slice.both.length, slice.one.length) - 1;
      // The page's highest bar after this slice is at most its highest before
      // plus the slice's: the scale of runs reaches at least that.
      const highest = request.highest + Math.max(0, ...slice.both, ...slice.one);
      postMessage({
        id: request.id,
        kind: request.kind,
        result: {
          slice,
          ticks: e.ticks(0, Math.max(1, most), 8, true),
          countTicks: e.ticks(0, Math.max(1, highest), 4, true),
        },
      });
    }
  } catch (error) {
    postMessage({ id: request.id, kind: request.kind, error: String(error) });
  }
};
