// A 200-ms timer like the desktop's: ticks at its own steady rhythm from the
// moment it is enabled, one tick per firing. When the page falls behind (a
// busy thread, a hidden tab), ticks that are due more than once are not
// piled up but counted as missed, as a desktop timer coalesces them; the run
// still ends on time, since its elapsed time is read from the clock.
export interface TickStats {
  ticks: number;
  missed: number;
  intervals: number[]; // milliseconds between firings, the latest 2000
}

export class TickTimer {
  readonly stats: TickStats = { ticks: 0, missed: 0, intervals: [] };
  private enabled = false;
  private handle: ReturnType<typeof setTimeout> | undefined;
  private due = 0;
  private lastFired = 0;
  private left: number | null = null; // while paused, the milliseconds that were left to the next tick

  constructor(
    readonly name: string,
    private readonly interval: number,
    private readonly onTick: () => void,
  ) {}

  get isEnabled(): boolean {
    return this.enabled;
  }

  // Enabling a running timer leaves its rhythm alone.
  setEnabled(on: boolean): void {
    if (on === this.enabled) return;
    this.enabled = on;
    this.left = null;
    clearTimeout(this.handle);
    if (on) {
      this.due = performance.now() + this.interval;
      this.lastFired = 0;
      this.schedule();
    }
  }

  // Holds an enabled timer where it is: no tick until resume(), which goes
  // on with the part of the interval that was left, the time between not
  // counted as missed.
  pause(): void {
    if (!this.enabled || this.left !== null) return;
    clearTimeout(this.handle);
    this.left = Math.max(0, Math.min(this.interval, this.due - performance.now()));
  }

  resume(): void {
    if (!this.enabled || this.left === null) return;
    this.due = performance.now() + this.left;
    this.left = null;
    this.lastFired = 0;
    this.schedule();
  }

  private schedule(): void {
    this.handle = setTimeout(this.fire, Math.max(0, this.due - performance.now()));
  }

  private readonly fire = (): void => {
    if (!this.enabled || this.left !== null) return;
    const now = performance.now();
    const late = now - this.due;
    const missed = late >= this.interval ? Math.floor(late / this.interval) : 0;
    if (missed > 0) {
      this.stats.missed += missed;
      if (document.visibilityState === 'visible') console.warn(`${this.name}: ${missed} tick(s) missed`);
    }
    if (this.lastFired) {
      this.stats.intervals.push(now - this.lastFired);
      if (this.stats.intervals.length > 2000) this.stats.intervals.shift();
    }
    this.lastFired = now;
    this.due += (missed + 1) * this.interval;
    this.stats.ticks++;
    this.onTick();
    // The tick may have stopped this timer: the compiler keeps the test
    // above across the call, the timer does not.
    // eslint-disable-next-line @typescript-eslint/no-unnecessary-condition
    if (this.enabled) this.schedule();
  };
}
