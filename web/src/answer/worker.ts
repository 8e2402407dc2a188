// The engine's thread: one Web Worker runs one request at a time, in order,
// and answers each with its id so the page can drop answers it no longer
// wants. The engine's module comes with the first message, compiled once
// by the page for all its workers.
import { AnswerEngine, type RaceSlice, type WatchedSlice, type WatchedSpeed } from './engine';
import { must } from '../shared/must';

export type Request =
  | { id: number; kind: 'figures'; momo: [number, number]; dog: [number, number] }
  | { id: number; kind: 'share'; momo: [number, number]; dog: [number, number] }
  | { id: number; kind: 'map'; momo: [number, number] }
  | {
      id: number;
      kind: 'race';
      seed: [number, number];
      first: number;
      count: number;
      momo: [number, number];
      dog: [number, number];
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
    };

// A race's answer: the slice just played (with the lanes when watched) and
// every run of the race so far.
export interface RaceAnswer {
  slice: RaceSlice | WatchedSlice;
  tally: RaceSlice;
}

let engine: Promise<AnswerEngine> | undefined;

function answer(e: AnswerEngine, request: Request): unknown {
  switch (request.kind) {
    case 'figures':
      return e.figures(request.momo, request.dog);
    case 'share':
      return { momo: request.momo, dog: request.dog, share: e.pairedShare(request.momo, request.dog) };
    case 'map':
      return e.map(request.momo);
    case 'race':
      return {
        slice: e.race(request.seed, request.first, request.count, request.momo, request.dog),
        tally: e.raceTally(),
      };
    case 'watch':
      return {
        slice: e.watchRace(
          request.seed,
          request.run,
          request.speed,
          request.now,
          request.resumed,
          request.momo,
          request.dog,
        ),
        tally: e.raceTally(),
      };
  }
}

self.onmessage = async (event: MessageEvent<{ module?: WebAssembly.Module; request: Request }>) => {
  const { module, request } = event.data;
  engine ??= AnswerEngine.instantiate(must(module, 'the engine module'));
  try {
    postMessage({ id: request.id, kind: request.kind, result: answer(await engine, request) });
  } catch (error) {
    postMessage({ id: request.id, kind: request.kind, error: String(error) });
  }
};
