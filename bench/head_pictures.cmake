# Pictures made in memory.
target_link_libraries(bench_head_pictures PRIVATE qv_picturesamples)
