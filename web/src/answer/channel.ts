// A worker of the answer's engine and the page's newest request to it.
import type { Request } from './worker';
import EngineWorker from './worker.ts?worker';

type OmitId<T> = T extends unknown ? Omit<T, 'id'> : never;
export type Ask = OmitId<Request>;

export interface Channel {
  ask(request: Ask): void;
  // Any answer still on its way is dropped, and any request still waiting.
  drop(): void;
}

// One worker, which keeps only its newest request's answer. It computes one
// request at a time: a request made while it is busy waits, and a newer one
// replaces it before it is ever computed, so that quick moves cost one
// computation, not one each. engine is the engine's module, compiled once
// for the page: the worker instantiates it, with no fetch or compilation of
// its own.
// T names what the worker answers: the one place where its untyped message
// becomes a type, as a cast would, but said once for every call.
// eslint-disable-next-line @typescript-eslint/no-unnecessary-type-parameters
export function channel<T>(engine: Promise<WebAssembly.Module>, onResult: (result: T) => void): Channel {
  // Started with the first request: a worker the page does not use yet (the
  // race's, until it starts) costs the first screen nothing.
  let worker: Worker | undefined;
  let latest = 0;
  let busy = false;
  let waiting: Ask | undefined;
  const send = (request: Ask) => {
    latest += 1;
    busy = true;
    const message = { request: { ...request, id: latest } };
    // The module with the first request only; one request at a time is on
    // its way, so the first arrives first.
    if (worker) {
      worker.postMessage(message);
      return;
    }
    const w = new EngineWorker();
    w.onmessage = onAnswer;
    worker = w;
    engine.then((module) => w.postMessage({ ...message, module })).catch((error: unknown) => console.error(error));
  };
  const onAnswer = (e: MessageEvent<{ id: number; result?: T; error?: string }>) => {
    busy = false;
    if (waiting) {
      const next = waiting;
      waiting = undefined;
      send(next);
      return; // this answer is to a request since replaced
    }
    if (e.data.id !== latest) return; // an older choice's answer
    if (e.data.error) console.error(e.data.error);
    else onResult(e.data.result as T);
  };
  return {
    ask(request: Ask) {
      if (busy) waiting = request;
      else send(request);
    },
    drop() {
      latest += 1;
      waiting = undefined;
    },
  };
}
