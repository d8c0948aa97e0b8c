// The simulator built for WebAssembly (run by Node) against the desktop simulator:
// for a table of seeds and levels, both end in the same state, field for field
// (physics positions up to rounding; see compare below).
//   node tests/web/sim-parity.mjs NATIVE_SIM WEB_SIM_JS
// Ends with "N passed, N failed".
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [nativeSim, webSim] = process.argv.slice(2);
if (!nativeSim || !webSim) {
  console.error('usage: sim-parity.mjs NATIVE_SIM WEB_SIM_JS');
  process.exit(2);
}

// Autoplayed runs long enough to fight, die or win: a first level, a boss level, a
// crowded late level, and a few seeds.
const cases = [
  { name: 'level 1, seed 1', args: ['--seed', '1', '--frames', '1800'] },
  { name: 'level 1, seed 5', args: ['--seed', '5', '--frames', '1800'] },
  { name: 'level 5 (a boss), seed 42', args: ['--seed', '42', '--level', '5', '--frames', '2400'] },
  { name: 'level 21, seed 777', args: ['--seed', '777', '--level', '21', '--frames', '1800'] },
  { name: 'level 81, seed 9', args: ['--seed', '9', '--level', '81', '--frames', '1800'] },
];

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fistline-parity-'));
function run(file, args, out) {
  return new Promise((resolve) => {
    execFile(file, [...args, '--play', '--autoplay', '--state', out], { maxBuffer: 1 << 24 }, (err, stdout, stderr) => {
      const summary = stdout.split('\n').find((l) => l.startsWith('fistline-sim:')) || '';
      resolve({ err, summary, stderr });
    });
  });
}

// Where the two states part: the first field that differs beyond rounding (or null),
// and the fields that differ only by rounding. Strings, flags, counts and every
// whole number must be equal; other numbers may differ in their last digits, as
// the desktop's Bullet (built with SSE) and ours (scalar WebAssembly) round in
// different places.
function compare(a, b, at = '', near = []) {
  if (typeof a === 'number' && typeof b === 'number') {
    if (a === b) return { diff: null, near };
    const close = !(Number.isInteger(a) && Number.isInteger(b)) && Math.abs(a - b) <= 1e-3 + 1e-5 * Math.abs(b);
    if (close) {
      near.push(`${at} ${a} against ${b}`);
      return { diff: null, near };
    }
    return { diff: `${at}: ${a} against ${b}`, near };
  }
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null))
    return { diff: `${at}: ${JSON.stringify(a)} against ${JSON.stringify(b)}`, near };
  if (a && typeof a === 'object') {
    for (const k of new Set([...Object.keys(a), ...Object.keys(b)])) {
      const r = compare(a[k], b[k], Array.isArray(a) ? `${at}[${k}]` : `${at}.${k}`, near);
      if (r.diff) return r;
    }
    return { diff: null, near };
  }
  return { diff: a === b ? null : `${at}: ${JSON.stringify(a)} against ${JSON.stringify(b)}`, near };
}

let passed = 0, failed = 0;
const results = await Promise.all(cases.map(async (c, i) => {
  const nOut = path.join(dir, `native-${i}.json`), wOut = path.join(dir, `web-${i}.json`);
  const [n, w] = await Promise.all([run(nativeSim, c.args, nOut), run(process.execPath, [webSim, ...c.args], wOut)]);
  if (n.err || w.err) return { c, problem: `a run failed: ${(n.err || w.err).message}\n${n.stderr}${w.stderr}` };
  const { diff, near } = compare(JSON.parse(fs.readFileSync(wOut, 'utf8')), JSON.parse(fs.readFileSync(nOut, 'utf8')));
  // The summary's peakMB is the process's own memory, which no two builds share.
  const game = (summary) => summary.replace(/ peakMB=\S+/, '');
  if (!diff && game(w.summary) !== game(n.summary)) return { c, problem: `the summaries differ:\n  ${w.summary}\n  ${n.summary}` };
  return { c, problem: diff ? `the web state differs first at ${diff}` : null, summary: w.summary, near };
}));
for (const { c, problem, summary, near } of results) {
  if (problem) failed++;
  else passed++;
  console.log(`${problem ? 'not ok' : 'ok'} - ${c.name}${problem ? ': ' + problem : ''}`);
  if (summary) console.log('#   ' + summary);
  if (near && near.length) console.log(`#   ${near.length} numbers equal up to rounding, e.g. ${near[0]}`);
}
// Damaged replays are refused alike. The header's fields are read with accessors
// that throw, and the refusal is the caught exception: the WebAssembly build, which
// compiles exceptions only into the files that need them, must still catch it.
const header = { program: 'fistline-sim', seed: 3, date: [2026, 5, 1], reachable: true, frames: 60, files: {} };
const badReplays = [
  { name: 'a replay whose header lacks a field', header: { ...header, frames: undefined } },
  { name: 'a replay whose header has a field of the wrong kind', header: { ...header, program: 5 } },
];
const refusal = (file, args) => new Promise((resolve) => {
  execFile(file, args, (err, stdout, stderr) => resolve({ code: err ? err.code : 0, stderr }));
});
for (const [i, bad] of badReplays.entries()) {
  const file = path.join(dir, `bad-${i}.replay`);
  fs.writeFileSync(file, `# fistline replay 1\n# ${JSON.stringify(bad.header)}\n`);
  const [n, w] = await Promise.all([refusal(nativeSim, ['--replay', file]), refusal(process.execPath, [webSim, '--replay', file])]);
  const said = (r) => /cannot replay .*: it has a header without its fields/.test(r.stderr);
  const ok = n.code !== 0 && w.code === n.code && said(n) && said(w);
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok' : 'not ok'} - ${bad.name} is refused with a log line by both` +
              (ok ? '' : `: desktop ${n.code} ${JSON.stringify(n.stderr.slice(-300))}, web ${w.code} ${JSON.stringify(w.stderr.slice(-300))}`));
}
fs.rmSync(dir, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
