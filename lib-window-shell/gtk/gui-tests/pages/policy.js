import { report } from './fixture.js';

const loaded = (img) =>
  new Promise((resolve) => {
    if (img.complete) {
      resolve(img.naturalWidth > 0);
      return;
    }
    img.addEventListener('load', () => resolve(true));
    img.addEventListener('error', () => resolve(false));
  });

const script = document.createElement('script');
script.textContent = 'window.createdScriptRan = true;';
document.body.appendChild(script);

let evalRan = false;
try {
  eval('evalRan = true');
} catch {
  evalRan = false;
}

const params = JSON.parse(document.getElementById('params').textContent);
const images = {};
for (const [name, src] of Object.entries(params.images)) {
  const img = document.createElement('img');
  img.src = src;
  document.body.appendChild(img);
  images[name] = await loaded(img);
}

report('policy', {
  createElementScript: window.createdScriptRan === true,
  inlineOnerror: window.onerrorRan === true,
  eval: evalRan,
  hashedInline: window.hashedRan === true,
  styleAttribute: getComputedStyle(document.getElementById('styled')).color,
  images,
});
