// The document page's entry module (a stub until the document page is built).
import { shell } from './elements.js';
import { closeWindow } from './elements_shell.js';

document.getElementById('content').textContent = `Nivra on ${shell()?.platform ?? 'unknown'}`;
window.nivraCloseWindow = closeWindow;
