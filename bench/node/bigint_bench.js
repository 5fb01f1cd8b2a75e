// The same work as bench/core/economy_bench.cpp with JavaScript's BigInt, for comparison:
// the label abbreviation from 10^3 to 10^40 (and on to 10^3000) and one income tick of a full board.
// Run: node bench/node/bigint_bench.js
"use strict";

const ROWS = [
  ["K", 3], ["M", 6], ["B", 9], ["T", 12], ["Q", 15], ["QT", 18],
  ["S", 21], ["SEP", 24], ["O", 27], ["N", 30], ["D", 33],
].map(([suffix, e]) => ({ suffix, divisor: 10n ** BigInt(e), threshold: 10n ** BigInt(e) - 1n }));

const CANONICAL = /^-?[0-9]+$/;

function abbreviateLabel(text) {
  if (!CANONICAL.test(text)) return text;
  const n = BigInt(text);
  let row = null;
  for (const r of ROWS) if (n > r.threshold) row = r;
  if (!row) return text;
  const q = n / row.divisor;
  const shortText = q.toString() + row.suffix;
  if (shortText.length > 2) return shortText;
  const digits = n.toString();
  return q.toString() + "." + digits.slice(1, 3) + row.suffix;
}

function amountWithExponent(e) {
  const tail = "23456789";
  let text = "1";
  for (let i = 0; i < e; ++i) text += tail[i % tail.length];
  return text;
}

function measure(name, fn, minMillis = 300) {
  // Warm up, then run batches until the time is long enough to trust.
  for (let i = 0; i < 1000; ++i) fn();
  let iterations = 1000;
  for (;;) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < iterations; ++i) fn();
    const elapsed = Number(process.hrtime.bigint() - start);
    if (elapsed >= minMillis * 1e6) {
      console.log(`${name.padEnd(28)} ${(elapsed / iterations).toFixed(1).padStart(10)} ns`);
      return;
    }
    iterations *= 2;
  }
}

let sink = "";
for (const e of [3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 40]) {
  const source = amountWithExponent(e);
  measure(`AbbreviateTxt/${e}`, () => { sink = abbreviateLabel(source); });
}

// Growth with the number of digits, past the last suffix.
for (const e of [300, 3000]) {
  const source = amountWithExponent(e);
  measure(`AbbreviateTxtDigits/${e}`, () => { sink = abbreviateLabel(source); });
}

const incomes = [];
for (let i = 0; i < 25; ++i) incomes.push(amountWithExponent(14 + Math.floor((i * 13) / 24)));
let balance = BigInt(amountWithExponent(30));
measure("IncomeTickFullBoard", () => {
  for (const income of incomes) {
    if (!CANONICAL.test(income)) continue;
    balance += BigInt(income);
    sink = abbreviateLabel(balance.toString());
  }
});
if (sink.length === 0) console.log("");
