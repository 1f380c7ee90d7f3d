# Pictures made in memory.
target_link_libraries(bench_avatar_decode PRIVATE qv_picturesamples)
