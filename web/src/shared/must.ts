// A value that the page's own markup or set-up guarantees. Its absence is a
// fault of the build, said by name here rather than as a TypeError later.
export function must<T>(value: T | null | undefined, what: string): T {
  if (value === null || value === undefined) throw new Error(`missing: ${what}`);
  return value;
}
