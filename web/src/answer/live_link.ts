// The teacher's line to the class server (docs/class-protocol.md): hello with
// the teacher key, the whole class once, then every event as the server
// writes it, kept here as the class stands. A lost line (a restarted server,
// a dropped network) is opened again on its own, and the server's whole class
// then replaces what was kept, so nothing shows twice.

export interface LiveDevice {
  device: string;
  name: string;
  connected: boolean;
  removed: boolean;
}
export interface LiveRun {
  runId: string;
  device: string;
  name: string;
  mode: number; // 1 both move, -1 only the dog
  momo: [number, number];
  dog: [number, number];
  meetings: number;
  seconds: number;
  finished: boolean;
  at: string;
}
export interface LiveRefused {
  runId: string;
  device: string;
  name: string;
  reason: string;
  at: string;
}
export interface LiveClass {
  title: string;
  paused: boolean;
  answer: boolean; // the students' pages show 「答え合わせ」
  join: string;
  address: string;
  code: string;
  qr: { size: number; rows: string[] };
  devices: LiveDevice[];
  runs: LiveRun[];
  refused: LiveRefused[];
  ended: { file: string; csv: string } | null;
}

export type LiveState =
  { kind: 'connecting' } | { kind: 'live' } | { kind: 'waiting' } | { kind: 'closed'; reason: string };

export type Control =
  | { type: 'pause'; paused: boolean }
  | { type: 'answer'; shown: boolean }
  | { type: 'remove-run'; runId: string }
  | { type: 'remove-device'; device: string }
  | { type: 'end' };

const str = (v: unknown) => (typeof v === 'string' ? v : '');
const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : 0);
const pair = (v: unknown): [number, number] => (Array.isArray(v) ? [num(v[0]), num(v[1])] : [0, 0]);
const list = (v: unknown): Record<string, unknown>[] =>
  Array.isArray(v) ? v.filter((x): x is Record<string, unknown> => typeof x === 'object' && x !== null) : [];

const device = (m: Record<string, unknown>): LiveDevice => ({
  device: str(m.device),
  name: str(m.name),
  connected: m.connected === true,
  removed: m.removed === true,
});
const run = (m: Record<string, unknown>): LiveRun => ({
  runId: str(m.runId),
  device: str(m.device),
  name: str(m.name),
  mode: m.mode === -1 ? -1 : 1,
  momo: pair(m.momo),
  dog: pair(m.dog),
  meetings: num(m.meetings),
  seconds: num(m.seconds),
  finished: m.finished === true,
  at: str(m.at),
});
const refused = (m: Record<string, unknown>): LiveRefused => ({
  runId: str(m.runId),
  device: str(m.device),
  name: str(m.name),
  reason: str(m.reason),
  at: str(m.at),
});

// The class as the server's whole-class message gives it.
function wholeClass(m: Record<string, unknown>): LiveClass {
  const qr = (typeof m.qr === 'object' && m.qr !== null ? m.qr : {}) as Record<string, unknown>;
  return {
    title: str(m.title),
    paused: m.paused === true,
    answer: m.answer === true,
    join: str(m.join),
    address: str(m.address),
    code: str(m.code),
    qr: {
      size: num(qr.size),
      rows: Array.isArray(qr.rows) ? qr.rows.filter((r): r is string => typeof r === 'string') : [],
    },
    devices: list(m.devices).map(device),
    runs: list(m.runs).map(run),
    refused: list(m.refused).map(refused),
    ended: null,
  };
}

// The class after one event; the same class for an event it does not know.
export function applyEvent(c: LiveClass, m: Record<string, unknown>): LiveClass {
  switch (m.type) {
    case 'device': {
      const d = device(m);
      const known = c.devices.some((x) => x.device === d.device);
      return { ...c, devices: known ? c.devices.map((x) => (x.device === d.device ? d : x)) : [...c.devices, d] };
    }
    case 'run': {
      const r = run(m);
      if (c.runs.some((x) => x.runId === r.runId)) return c;
      return { ...c, runs: [...c.runs, r] };
    }
    case 'refused': {
      const r = refused(m);
      if (c.refused.some((x) => x.runId === r.runId)) return c;
      return { ...c, refused: [...c.refused, r] };
    }
    case 'run-removed':
      return { ...c, runs: c.runs.filter((x) => x.runId !== m.runId) };
    case 'paused':
      return { ...c, paused: m.paused === true };
    case 'answer':
      return { ...c, answer: m.shown === true };
    case 'ended':
      return { ...c, ended: { file: str(m.file), csv: str(m.csv) } };
    default:
      return c;
  }
}

const firstDelay = 500;
const longestDelay = 10000;

export class TeacherLink {
  private socket: WebSocket | null = null;
  private delay = firstDelay;
  private retry: ReturnType<typeof setTimeout> | undefined;
  private over = false;
  private current: LiveClass | null = null;

  constructor(
    private readonly url: string,
    private readonly key: string,
    private readonly changed: (c: LiveClass) => void,
    private readonly state: (s: LiveState) => void,
  ) {}

  start(): void {
    this.open();
    window.addEventListener('online', () => {
      if (this.socket || this.over) return;
      this.delay = firstDelay;
      this.open();
    });
  }

  // A control; false when there is no line to send it on.
  send(control: Control): boolean {
    if (this.socket?.readyState !== WebSocket.OPEN) return false;
    this.socket.send(JSON.stringify(control));
    return true;
  }

  private open(): void {
    clearTimeout(this.retry);
    this.state({ kind: 'connecting' });
    const socket = new WebSocket(this.url);
    this.socket = socket;
    // A line that does not open in time is given up and tried again.
    const opening = setTimeout(() => socket.close(), 10000);
    socket.addEventListener('open', () => {
      clearTimeout(opening);
      socket.send(JSON.stringify({ type: 'hello', v: 1, role: 'teacher', key: this.key }));
    });
    socket.addEventListener('message', (e) => {
      if (socket !== this.socket || typeof e.data !== 'string') return;
      let m: Record<string, unknown>;
      try {
        m = JSON.parse(e.data) as Record<string, unknown>;
      } catch {
        return;
      }
      if (m.type === 'class') {
        this.delay = firstDelay;
        this.current = wholeClass(m);
        this.state({ kind: 'live' });
      } else if (this.current) {
        this.current = applyEvent(this.current, m);
        if (m.type === 'ended') this.over = true;
      } else return;
      this.changed(this.current);
    });
    socket.addEventListener('close', (e) => {
      clearTimeout(opening);
      if (socket !== this.socket) return;
      this.socket = null;
      if (this.over || e.reason === 'bad-key' || e.reason === 'ended') {
        this.over = true;
        this.state({ kind: 'closed', reason: e.reason || 'ended' });
        return;
      }
      this.state({ kind: 'waiting' });
      const wait = this.delay * (0.75 + 0.5 * Math.random());
      this.delay = Math.min(longestDelay, this.delay * 2);
      this.retry = setTimeout(() => this.open(), wait);
    });
  }
}
