// The engine's thread: one Web Worker runs one request at a time, in order,
// and answers each with its id so the page can drop answers it no longer
// wants. The module's URL comes with the first message.
import { moduleBytes } from '../wasm';
import { AnswerEngine, type WatchedSpeed } from './engine';

export type Request =
  | { id: number; kind: 'figures'; momo: [number, number]; dog: [number, number] }
  | { id: number; kind: 'map'; momo: [number, number] }
  | { id: number; kind: 'race'; seed: [number, number]; first: number; count: number; momo: [number, number]; dog: [number, number] }
  | { id: number; kind: 'watch'; seed: [number, number]; run: number; speed: WatchedSpeed; now: number; resumed: boolean; momo: [number, number]; dog: [number, number] };

let engine: Promise<AnswerEngine> | undefined;

self.onmessage = async (event: MessageEvent<{ wasmUrl?: string; request: Request }>) => {
  const { wasmUrl, request } = event.data;
  engine ??= moduleBytes(wasmUrl!).then((b) => AnswerEngine.instantiate(b));
  try {
    const e = await engine;
    if (request.kind === 'figures') {
      const figures = e.figures(request.momo, request.dog);
      const ticks = e.ticks(0, Math.max(figures.both.meetingsPerRun, figures.one.meetingsPerRun), 5, false);
      postMessage({ id: request.id, kind: request.kind, result: { figures, ticks } });
    } else if (request.kind === 'map') {
      postMessage({ id: request.id, kind: request.kind, result: e.map(request.momo) });
    } else {
      const slice = request.kind === 'race' ? e.race(request.seed, request.first, request.count, request.momo, request.dog)
        : e.watchRace(request.seed, request.run, request.speed, request.now, request.resumed, request.momo, request.dog);
      const most = Math.max(slice.both.length, slice.one.length) - 1;
      postMessage({ id: request.id, kind: request.kind, result: { slice, ticks: e.ticks(0, Math.max(1, most), 8, true) } });
    }
  } catch (error) {
    postMessage({ id: request.id, kind: request.kind, error: String(error) });
  }
};
