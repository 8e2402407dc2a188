// The student page's line to the class server (docs/class-protocol.md): one
// WebSocket that says hello, hands in every waiting run of the outbox, one at
// a time, and marks each as the server answers. A lost line is opened again
// on its own, sooner and sooner apart at first, then every half minute at
// most, and at once when the browser says the network is back; a run that
// gets no answer in time counts the line as lost. Only a final refusal of the
// class (a wrong code or token, a removed device, the class ended) stops it.
import { settle, waitingRuns, type HandIn } from './outbox';

export type LinkState =
  | { kind: 'connecting' }
  | { kind: 'joined'; name: string; paused: boolean }
  | { kind: 'waiting'; retryIn: number } // no line; trying again in retryIn ms
  | { kind: 'closed'; reason: string }; // the class refused this device for good

export interface Join {
  token?: string;
  code?: string;
  device: string;
  name: string;
}

export interface LinkEvents {
  state(s: LinkState): void;
  // The class's join token, once the server has welcomed the device.
  welcomed(token: string, name: string): void;
  // A run the server has written or refused.
  settled(run: HandIn): void;
  // Whether the teacher shows the answer to the class, as the welcome and
  // every change of it say.
  answer(shown: boolean): void;
}

// Reasons after which trying again cannot help.
const final = new Set(['bad-token', 'bad-code', 'removed', 'ended']);
const firstDelay = 1000;
const longestDelay = 30000;
// A run's answer waits on the replay and the disk: seconds at most.
const answerTimeout = 20000;
// A line that does not open in this time is given up (a network that takes
// the attempt and never answers).
const openTimeout = 10000;

export class StudentLink {
  private socket: WebSocket | null = null;
  private delay = firstDelay;
  private retry: ReturnType<typeof setTimeout> | undefined;
  private timeout: ReturnType<typeof setTimeout> | undefined;
  private sending: string | null = null; // the run id sent and not yet answered
  private heldUntil = new Map<string, number>(); // runs the server asked to send later
  private token: string | null;
  private stopped = false;

  constructor(
    private readonly url: string,
    private join: Join,
    private readonly on: LinkEvents,
  ) {
    this.token = join.token ?? null;
    window.addEventListener('online', () => this.now());
    window.addEventListener('offline', () => this.drop());
  }

  start(): void {
    this.stopped = false;
    this.open();
  }

  // A new name: said to the server by a new hello.
  rename(name: string): void {
    this.join = { ...this.join, name };
    this.detach();
    this.now();
  }

  // A run has been added to the outbox: sent at once if the line is free.
  pump(): void {
    const socket = this.socket;
    if (!socket || socket.readyState !== WebSocket.OPEN || this.sending || !this.token) return;
    const now = Date.now();
    const next = waitingRuns(this.token).find((r) => (this.heldUntil.get(r.id) ?? 0) <= now);
    if (!next) {
      const soonest = Math.min(...this.heldUntil.values());
      if (Number.isFinite(soonest)) {
        clearTimeout(this.retry);
        this.retry = setTimeout(() => this.pump(), Math.max(0, soonest - now));
      }
      return;
    }
    let trace: unknown;
    try {
      trace = JSON.parse(next.trace);
    } catch {
      trace = null; // the server refuses it with its reason
    }
    this.sending = next.id;
    socket.send(JSON.stringify({ type: 'run', runId: next.id, trace }));
    clearTimeout(this.timeout);
    this.timeout = setTimeout(() => this.drop(), answerTimeout);
  }

  private open(): void {
    if (this.stopped || this.socket) return;
    clearTimeout(this.retry);
    this.on.state({ kind: 'connecting' });
    const socket = new WebSocket(this.url);
    this.socket = socket;
    clearTimeout(this.timeout);
    this.timeout = setTimeout(() => this.drop(), openTimeout);
    socket.addEventListener('open', () => {
      clearTimeout(this.timeout);
      const { device, name, code } = this.join;
      const who = this.token ? { token: this.token } : { code };
      socket.send(JSON.stringify({ type: 'hello', v: 1, role: 'student', ...who, device, name }));
    });
    socket.addEventListener('message', (e) => this.heard(socket, e.data));
    socket.addEventListener('close', (e) => this.closed(socket, e.reason));
  }

  private heard(socket: WebSocket, data: unknown): void {
    if (socket !== this.socket || typeof data !== 'string') return;
    let m: Record<string, unknown>;
    try {
      m = JSON.parse(data) as Record<string, unknown>;
    } catch {
      return;
    }
    const runId = typeof m.runId === 'string' ? m.runId : null;
    switch (m.type) {
      case 'welcome': {
        this.token = typeof m.token === 'string' ? m.token : this.token;
        this.delay = firstDelay;
        const name = typeof m.name === 'string' ? m.name : '';
        if (this.token) this.on.welcomed(this.token, name);
        // Runs whose answer was lost: settled without sending them again.
        const ids = (v: unknown) => (Array.isArray(v) ? v.filter((id): id is string => typeof id === 'string') : []);
        for (const [list, state] of [
          [m.written, 'delivered'],
          [m.refused, 'refused'],
        ] as const) {
          for (const id of ids(list)) {
            const run = settle(id, state);
            if (run) this.on.settled(run);
          }
        }
        if (typeof m.answer === 'boolean') this.on.answer(m.answer);
        this.on.state({ kind: 'joined', name, paused: m.paused === true });
        this.pump(); // the runs that waited for the line
        break;
      }
      case 'written':
      case 'refused': {
        if (!runId) return;
        const run = settle(
          runId,
          m.type === 'written' ? 'delivered' : 'refused',
          typeof m.reason === 'string' ? m.reason : undefined,
        );
        if (run) this.on.settled(run);
        this.answered(runId);
        break;
      }
      case 'later': {
        if (!runId) return;
        const after = typeof m.retryAfter === 'number' && m.retryAfter > 0 ? m.retryAfter : 30;
        this.heldUntil.set(runId, Date.now() + Math.min(after, 300) * 1000);
        this.answered(runId);
        break;
      }
      case 'paused':
        this.on.state({ kind: 'joined', name: this.join.name, paused: m.paused === true });
        break;
      case 'answer':
        this.on.answer(m.shown === true);
        break;
      default:
        break; // a message this page does not know (a newer server's) changes nothing
    }
  }

  private answered(runId: string): void {
    if (this.sending !== runId) return;
    this.sending = null;
    clearTimeout(this.timeout);
    this.pump();
  }

  private closed(socket: WebSocket, reason: string): void {
    if (socket !== this.socket) return;
    this.detach();
    if (final.has(reason)) {
      this.stopped = true;
      clearTimeout(this.retry);
      this.on.state({ kind: 'closed', reason });
      return;
    }
    this.later();
  }

  // Lets the line go: its events are heard no more.
  private detach(): void {
    const socket = this.socket;
    this.socket = null;
    this.sending = null;
    clearTimeout(this.timeout);
    socket?.close();
  }

  // Opens the line again after a wait; some spread, so that a room of
  // devices does not come back all at once.
  private later(): void {
    if (this.stopped) return;
    const wait = this.delay * (0.75 + 0.5 * Math.random());
    this.delay = Math.min(longestDelay, this.delay * 2);
    this.on.state({ kind: 'waiting', retryIn: wait });
    clearTimeout(this.retry);
    this.retry = setTimeout(() => this.open(), wait);
  }

  // Gives up the line (the network went, or a run's answer is overdue);
  // it is opened again as after any loss.
  private drop(): void {
    if (!this.socket) return;
    this.detach();
    this.later();
  }

  // Tries again at once (the network is back, or a new name): a line still
  // opening is given up for a new one.
  private now(): void {
    if (this.stopped || this.socket?.readyState === WebSocket.OPEN) return;
    this.detach();
    this.delay = firstDelay;
    this.open();
  }
}
