#pragma once

// The subjects of read_and_process, each registering its benchmarks.
namespace Bench {

void RegisterReadBenchmarks();
void RegisterEngineBenchmarks();
void RegisterPaintBenchmarks();
void RegisterWriteBenchmarks();

} // namespace Bench
