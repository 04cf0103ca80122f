import { report } from './fixture.js';

// Each attempt is refused by the shell, so the page stays and reports where it is.
const targets = JSON.parse(document.getElementById('params').textContent).targets;
const settle = () => new Promise((resolve) => setTimeout(resolve, 300));
const stayed = [];
for (const target of targets) {
  if (target === 'window.open') {
    window.open('nivra-app://localhost/index.html');
  } else {
    location.href = target;
  }
  await settle();
  stayed.push(location.href);
}
report('navigation', stayed);
