// Audits the page with Lighthouse (pinned in package.json) in Debian's chromium and prints its scores, and
// asks chromium itself whether the page can be installed as an app.
//   node tests/web/audit.mjs [--json FILE]
import { writeFileSync } from "node:fs";
import lighthouse from "lighthouse";
import { launch, serve } from "./harness.mjs";

const server = await serve();
const browser = await launch();
const port = Number(new URL(browser.wsEndpoint()).port);

// Installability, as the browser's own check sees it once the page and its worker are up.
const page = await browser.newPage();
await page.goto(server.url);
await page.waitForFunction(() => window.iceberryPage && window.iceberryPage.firstFrame && navigator.serviceWorker.controller, { timeout: 60000 });
const cdp = await page.createCDPSession();
const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
const manifest = await cdp.send("Page.getAppManifest");
await page.close();

const result = await lighthouse(server.url, { port, output: "json", logLevel: "error",
  onlyCategories: ["performance", "accessibility", "best-practices", "seo"] });
const lhr = result.lhr;
for (const [id, category] of Object.entries(lhr.categories)) console.log(`${category.title.padEnd(16)} ${Math.round(category.score * 100)}`);
for (const id of ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "cumulative-layout-shift", "speed-index", "interactive"])
  if (lhr.audits[id]) console.log(`  ${lhr.audits[id].title}: ${lhr.audits[id].displayValue}`);
const failed = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== "informative" && a.scoreDisplayMode !== "manual" && a.scoreDisplayMode !== "notApplicable");
for (const a of failed) console.log(`  not passed: ${a.id} (${a.title})${a.displayValue ? ": " + a.displayValue : ""}`);
console.log(`installable: ${installabilityErrors.length === 0 ? "yes" : "no: " + installabilityErrors.map((e) => e.errorId).join(", ")}` +
  `; manifest errors: ${manifest.errors.length}`);
const jsonAt = process.argv.indexOf("--json");
if (jsonAt > 0) writeFileSync(process.argv[jsonAt + 1], result.report);
await browser.close();
await server.stop();
