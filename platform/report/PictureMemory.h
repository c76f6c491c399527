#pragma once

// Pictures of plots at print size are megabytes each, and one report takes,
// reads, packs and paints several of them one after the other. A freed buffer
// of that size would go back to the system at once, and the next picture's
// be faulted in again page by page, which costs more than drawing it. Once
// asked (by whatever makes the first such picture), the process keeps that
// much freed memory for the next one.
namespace PictureMemory
{
void keepForReuse();
}
