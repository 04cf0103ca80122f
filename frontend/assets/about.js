// The about page (a stub until the small pages are built).
import { platform } from './elements.js';

document.getElementById('name').textContent = 'Nivra';
document.getElementById('version').textContent = platform();
