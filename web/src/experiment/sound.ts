// The cues through Web Audio. Browsers allow sound only after the user's
// first gesture, so the context is made then; until it exists, and whenever
// a file cannot be fetched or decoded, a cue is silent and nothing else
// changes.
import endpinponUrl from '@generated/endpinpon.wav?url';
import logoffUrl from '@generated/logoff.wav?url';
import pinponUrl from '@generated/pinpon.wav?url';
import { must } from '../shared/must';

const files: Record<string, string> = {
  'pinpon.wav': pinponUrl,
  'endpinpon.wav': endpinponUrl,
  'logoff.wav': logoffUrl,
};

let context: AudioContext | null = null;
const decoded = new Map<string, Promise<AudioBuffer | null>>();
// The latest cues played, for the tests: the file and the player.
export const cueLog: { player: string; file: string }[] = [];
const kCueLogLength = 1000;
// How many cues actually started to sound, and the audio context's state.
export const audio = {
  started: 0,
  state: (): string => context?.state ?? 'none',
};

export function unlockAudio(): void {
  try {
    const Ctor =
      (window.AudioContext as typeof AudioContext | undefined) ??
      (window as unknown as { webkitAudioContext?: typeof AudioContext }).webkitAudioContext;
    if (!context && Ctor) context = new Ctor();
    if (context && context.state === 'suspended') void context.resume().catch(() => {});
  } catch {
    context = null;
  }
}

function buffer(file: string): Promise<AudioBuffer | null> {
  let p = decoded.get(file);
  if (!p) {
    const ctx = must(context, 'an audio context');
    p = fetch(files[file])
      .then((r) => r.arrayBuffer())
      .then((bytes) => ctx.decodeAudioData(bytes))
      .catch(() => null);
    decoded.set(file, p);
  }
  return p;
}

// One window's player: a new cue cuts off the one still playing.
export class CuePlayer {
  private source: AudioBufferSourceNode | null = null;
  private latest = 0;

  constructor(private readonly name: string) {}

  play(file: string): void {
    cueLog.push({ player: this.name, file });
    if (cueLog.length > kCueLogLength) cueLog.shift();
    const ticket = ++this.latest;
    try {
      this.source?.stop();
    } catch {
      /* already ended */
    }
    this.source = null;
    if (!context || !(file in files)) return;
    const ctx = context;
    void buffer(file).then((b) => {
      if (!b || ticket !== this.latest) return;
      try {
        const s = ctx.createBufferSource();
        s.buffer = b;
        s.connect(ctx.destination);
        s.start();
        this.source = s;
        audio.started++;
      } catch {
        /* no sound: the experiment goes on */
      }
    });
  }
}
