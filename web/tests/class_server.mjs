// @ts-check
// The real class server (build/class_server/numora-class) for the tests, on
// 127.0.0.1 only, with its data in a folder of the test's own: started, its
// classes' addresses read from what it prints, killed (as by a power cut,
// SIGKILL) and started again on the same port and data.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';

import { buildDir, distDir } from './support.mjs';

// NUMORA_CLASS_BINARY names another build of the server, to measure a
// baseline against in the same session (bench/README.md).
export const classServerPath = process.env.NUMORA_CLASS_BINARY || join(buildDir, 'class_server/numora-class');
export const classServerBuilt = existsSync(classServerPath);

// Starts the server and resolves once it listens: { port, classes: [{ join,
// token, code, teacher, key }], kill(), stop(), exited }.
export function startClassServer({ data, port = 0, classes = 1 }) {
  const child = spawn(
    classServerPath,
    [
      '--port',
      String(port),
      '--data',
      data,
      '--site',
      distDir,
      '--address',
      '127.0.0.1',
      '--listen',
      '127.0.0.1',
      '--classes',
      String(classes),
    ],
    // Its words in English, which this reads.
    { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8', LANGUAGE: '' } },
  );
  const exited = new Promise((ok) => child.on('exit', (code, signal) => ok({ code, signal })));
  return new Promise((resolve, reject) => {
    let said = '';
    let errors = '';
    child.stderr.on('data', (d) => (errors += d));
    child.stdout.on('data', (d) => {
      said += d;
      const listening = /Listening on port (\d+)/.exec(said);
      if (!listening) return;
      const joins = [...said.matchAll(/Join: (\S+\?join=([a-z2-7]+))/g)];
      const codes = [...said.matchAll(/class code (\d{6})/g)];
      const teachers = [...said.matchAll(/(http:\S+\?teacher=([a-z2-7]+))/g)];
      resolve({
        port: Number(listening[1]),
        classes: joins.map((j, i) => ({
          join: j[1],
          token: j[2],
          code: codes[i]?.[1],
          teacher: teachers[i]?.[1],
          key: teachers[i]?.[2],
        })),
        pid: child.pid,
        exited,
        kill: () => {
          child.kill('SIGKILL');
          return exited;
        },
        stop: () => {
          child.kill('SIGTERM');
          return exited;
        },
      });
    });
    void exited.then(({ code, signal }) =>
      reject(new Error(`numora-class ended (${code ?? signal}) before it listened: ${errors}${said}`)),
    );
  });
}
