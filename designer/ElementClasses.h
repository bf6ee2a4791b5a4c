#pragma once

// Makes every card element class known to component streaming; the program calls it
// once at start-up, before any card, template or clipboard content is read.
void registerElementClasses();
